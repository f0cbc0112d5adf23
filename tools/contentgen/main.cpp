// contentgen: makes the game's pictures, sprite sheets, layouts, sounds and data files from content/.
//   contentgen --in DIR --out DIR [--only TEXT] [--force] [--threads N] [--verbose]
//   contentgen --contact-sheet SHEET.plist OUT.png
#include "ContactSheet.h"
#include "Generator.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// Cairo and fontconfig keep font caches for the whole process; dropping them at exit keeps leak checkers quiet.
static void releaseFontCaches()
{
    cairo_debug_reset_static_data();
    FcFini();
}

int main(int argc, char** argv)
{
    contentgen::Options options;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "contentgen: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--contact-sheet") {
            std::string plist = value();
            std::string png = value();
            int rc = contentgen::contactSheet(plist, png);
            releaseFontCaches();
            return rc;
        }
        if (a == "--in") {
            options.in = value();
        } else if (a == "--out") {
            options.out = value();
        } else if (a == "--only") {
            options.only = value();
        } else if (a == "--threads") {
            options.threads = std::atoi(value().c_str());
        } else if (a == "--force") {
            options.force = true;
        } else if (a == "--verbose") {
            options.verbose = true;
        } else {
            std::fprintf(stderr, "contentgen: unknown argument %s\n", a.c_str());
            return 2;
        }
    }
    if (options.in.empty() || options.out.empty()) {
        std::fprintf(stderr, "usage: contentgen --in DIR --out DIR [--only TEXT] [--force] [--threads N]\n"
                             "       contentgen --contact-sheet SHEET.plist OUT.png\n");
        return 2;
    }
    int rc = contentgen::generate(options);
    releaseFontCaches();
    return rc;
}
