// kp: the command line of the construction-project module.
#include <cstdio>

int main(int argc, char** argv) {
  std::fprintf(stderr, "kp: not built yet\n");
  return 1;
}
