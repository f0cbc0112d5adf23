// balance_report: the balance of the campaign from the autoplay's reports.
//   balance_report --out REPORT.md [--chart CHART.png] REPORT.jsonl...
// One report per mode and seed; the Markdown links the chart by its path relative to the page.
#include "Balance.h"
#include "Chart.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

// Cairo and fontconfig keep font caches for the whole process; dropping them at exit keeps leak checkers quiet.
static void releaseFontCaches()
{
    // Cairo needs all its objects to be gone before this reset, so it has to run after the chart
    // is finished. Cairo's font caches may still hold fontconfig data, hence FcFini comes second.
    cairo_debug_reset_static_data();
    FcFini();
}

// Returns the exit code for a wrong command line, 2, so that callers can tell it from the 1 of a
// failed run.
static int usage()
{
    std::fprintf(stderr, "usage: balance_report --out REPORT.md [--chart CHART.png] REPORT.jsonl...\n");
    return 2;
}

int main(int argc, char** argv)
{
    std::string out, chart;
    std::vector<std::string> reports;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--out" || a == "--chart") {
            // The value is the next argument, whatever it looks like; if an option is repeated,
            // the last value counts.
            if (i + 1 >= argc) {
                std::fprintf(stderr, "balance_report: %s needs a value\n", a.c_str());
                return usage();
            }
            (a == "--out" ? out : chart) = argv[++i];
        } else if (a.rfind("--", 0) == 0) {
            std::fprintf(stderr, "balance_report: unknown argument %s\n", a.c_str());
            return usage();
        } else {
            reports.push_back(a);
        }
    }
    if (out.empty() || reports.empty()) {
        return usage();
    }

    std::vector<balance::Run> runs;
    for (const std::string& path : reports) {
        // Each report's runs are appended as they are, so two reports of the same mode stay
        // separate runs.
        for (auto& run : balance::readReport(path, std::cerr)) {
            runs.push_back(std::move(run));
        }
    }
    if (runs.empty()) {
        std::fprintf(stderr, "balance_report: no report could be used\n");
        return 1;
    }
    auto tables = balance::buildTables(runs);
    auto flags = balance::findFlags(runs, tables);

    namespace fs = std::filesystem;
    for (const std::string& file : {out, chart}) {
        if (file.empty()) {
            continue; // no chart asked for
        }
        // Made absolute first, because a bare file name has no parent path of its own; its folder
        // is then the current one.
        fs::path dir = fs::absolute(file).parent_path();
        std::error_code error;
        if (!fs::exists(dir, error) && !fs::create_directories(dir, error)) {
            // Not fatal here: if the folder is really missing, writing the file fails below and
            // sets the exit code.
            std::fprintf(stderr, "balance_report: cannot make %s (%s)\n", dir.c_str(), error.message().c_str());
        }
    }
    int rc = 0;
    std::string link;
    if (!chart.empty()) {
        if (balance::writeChart(runs, tables, chart)) {
            fs::path base = fs::absolute(out).parent_path();
            // Worked out from the two paths alone, with forward slashes as links need: a page in
            // docs/a and a chart docs/img/c.png give "../img/c.png".
            link = fs::absolute(chart).lexically_relative(base).generic_string();
        } else {
            // The page is still written, without the chart section because link stays empty, but
            // the exit code reports the failure.
            rc = 1;
        }
        releaseFontCaches();
    }
    std::ofstream md(out);
    md << balance::writeMarkdown(runs, tables, flags, link);
    // Closing before the test flushes what is still buffered, so a full disk shows up as a failure
    // here.
    md.close();
    if (!md) {
        std::fprintf(stderr, "balance_report: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("balance_report: %zu runs, %zu flags; wrote %s%s%s\n", runs.size(), flags.size(), out.c_str(),
                link.empty() ? "" : " and ", link.empty() ? "" : chart.c_str());
    return rc;
}
