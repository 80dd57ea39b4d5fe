/* A program that only exits, with the code it was built with (EXIT_CODE): a stand-in example. */
int main(void) { return EXIT_CODE; }
