#pragma once
// The archives the benchmark generates, shared by its commands.
#include <span>

namespace cal {
struct RecordLayout;
}

// An archive the `generate` command makes: its name on the command line and its records' layout.
struct GeneratedArchive {
    const char* name;
    const cal::RecordLayout* layout;
};
// Every archive `generate` makes.
std::span<const GeneratedArchive> generatedArchives();
