// Converts one page with every effect on, for measuring the peak memory of a
// conversion from outside (for instance with /usr/bin/time -v):
//   quillory_convert_once PAGE OUT      converts PAGE into OUT
//   quillory_convert_once --make MB OUT writes a generated page of MB megabytes
#include "bench/EveryEffect.h"
#include "bench/PageGenerator.h"
#include "bench/PageOnDisk.h"
#include "engine/page/BuiltInScripts.h"

#include <iostream>
#include <string>

using namespace quillory;

int main(int argc, char** argv)
{
    const std::string usage = "usage: quillory_convert_once PAGE OUT | --make MB OUT\n";
    if (argc != 3 && argc != 4) {
        std::cerr << usage;
        return 2;
    }
    if (std::string(argv[1]) == "--make") {
        if (argc != 4) {
            std::cerr << usage;
            return 2;
        }
        bench::WriteWholeFile(argv[3], bench::GeneratePage({.Bytes = std::stoul(argv[2]) << 20}));
        return 0;
    }
    TEffectSettings settings;
    bench::ChooseEveryEffect(settings);
    try {
        if (!bench::ConvertPageFile(settings, BuiltInScriptTexts(), argv[1], argv[2])) {
            std::cerr << "not a web page: " << argv[1] << "\n";
            return 1;
        }
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}
