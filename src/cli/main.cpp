// bytrelle-cli: the command-line face of the Bytrelle core.
#include <iostream>

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    std::cout << "usage: bytrelle-cli COMMAND ...\n";
    return 0;
}
