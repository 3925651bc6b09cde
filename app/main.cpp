// Edgeguard: command line, backend choice and the main loop.
int main() { return 0; }
