// Links every object of core/base and nothing else: a base routine that reached the store,
// the settings or any other part of core would leave a symbol undefined here.
int main() { return 0; }
