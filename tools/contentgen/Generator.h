#pragma once
// Turns the inventory under an input folder into the content tree under an output folder.
#include <string>

namespace contentgen {

struct Options {
    std::string in;        // the content/ folder: inventory/*.json, tables, licence texts
    std::string out;       // the generated tree
    std::string only;      // when set, only outputs whose path contains this text are made
    bool force = false;    // ignore the stamps and make everything again
    int threads = 0;       // 0 = one per core
    bool verbose = false;
};

// Returns the process exit code: 0 when every output is present and up to date.
int generate(const Options& options);

} // namespace contentgen
