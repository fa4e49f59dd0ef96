// Writes a generated site for measuring and trying whole runs by hand:
//   quillory_make_site FOLDER PAGES [ordinary|reference]
#include "bench/SiteGenerator.h"

#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    using quillory::bench::TSiteKind;
    // argv[3] is read only when argc is 4, so a short command line reaches the usage test below
    // without a read past its arguments.
    const std::string kind = argc == 4 ? argv[3] : "ordinary";
    if ((argc != 3 && argc != 4) || (kind != "ordinary" && kind != "reference")) {
        std::cerr << "usage: quillory_make_site FOLDER PAGES [ordinary|reference]\n";
        return 2;
    }
    // A reference site of 100 pages gets folders of 40, 40 and 20 pages, with pictures beside
    // pages 0, 16, 32 and so on up to 96.
    const std::size_t bytes = quillory::bench::GenerateSite(argv[1],
        {.Kind = kind == "reference" ? TSiteKind::Reference : TSiteKind::Ordinary,
            .Pages = std::stoul(argv[2]),
            .PagesPerFolder = kind == "reference" ? 40u : 12u,
            .PagesPerPicture = kind == "reference" ? 16u : 4u});
    std::cout << "wrote " << bytes << " bytes\n";
    return 0;
}
