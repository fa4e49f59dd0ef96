// Writes a generated site for measuring and trying whole runs by hand:
//   quillory_make_site FOLDER PAGES
#include "bench/SiteGenerator.h"

#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: quillory_make_site FOLDER PAGES\n";
        return 2;
    }
    const std::size_t bytes = quillory::bench::GenerateSite(argv[1], {.Pages = std::stoul(argv[2])});
    std::cout << "wrote " << bytes << " bytes\n";
    return 0;
}
