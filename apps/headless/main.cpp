#include <cstdio>
int main() { std::puts("prank: headless runner"); return 0; }
