// Placeholder entry point until the desktop program lands.
int main() { return 0; }
