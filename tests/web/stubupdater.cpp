// Stands in for the updater program in the update tests: it writes its arguments, one a
// line, into the file named by TUMO_STUB_UPDATER_LOG (through a temporary file and a
// rename, so the test never reads half of it) and ends.
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char *argv[])
{
    const char *log = std::getenv("TUMO_STUB_UPDATER_LOG");
    if (!log)
        return 2;
    const std::string temporary = std::string(log) + ".tmp";
    FILE *out = std::fopen(temporary.c_str(), "w");
    if (!out)
        return 3;
    for (int i = 1; i < argc; ++i)
        std::fprintf(out, "%s\n", argv[i]);
    std::fclose(out);
    return std::rename(temporary.c_str(), log) == 0 ? 0 : 4;
}
