#include <cstdio>

int main() {
  std::puts("korvane-tool");
  return 0;
}
