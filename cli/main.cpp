// placeholder: the command-line entry point is being written
int main() { return 2; }
