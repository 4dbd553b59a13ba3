// Prints where the workbench, were it in PROGRAM_DIR, finds its manual, and fails when it finds
// none: the package test runs it on the installed tree.
//   find_manual PROGRAM_DIR
#include "ui/main/ManualLocation.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: find_manual PROGRAM_DIR\n");
        return 2;
    }
    const QString manual = bytrelle::FindManual(QString::fromLocal8Bit(argv[1]));
    if (manual.isEmpty()) return 1;
    std::printf("%s\n", manual.toLocal8Bit().constData());
    return 0;
}
