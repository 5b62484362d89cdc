// Interface words that are spelled as keys, in a file that cannot reach the settings store.
const char* const kCaptions[] = {"Log", "DXC", "Locator", "Multiplicator"};
