#include "Utf8Locale.h"

#include <clocale>
#include <cstdlib>
#include <langinfo.h>
#include <string>
#include <strings.h>

namespace {

bool encodingIsUtf8() {
    const char* encoding = nl_langinfo(CODESET);
    return strcasecmp(encoding, "UTF-8") == 0 || strcasecmp(encoding, "utf8") == 0;
}

} // namespace

void useUtf8CharacterEncoding() {
    std::setlocale(LC_ALL, "");
    if (encodingIsUtf8())
        return;
    // The language and region the environment chose (ja_JP of ja_JP.eucJP), in UTF-8.
    std::string chosen = std::setlocale(LC_CTYPE, nullptr);
    chosen = chosen.substr(0, chosen.find_first_of(".@"));
    for (const std::string& locale : {chosen + ".UTF-8", std::string("C.UTF-8")}) {
        if (std::setlocale(LC_CTYPE, locale.c_str()) && encodingIsUtf8()) {
            // Qt takes the locale from the environment again as it starts: the variable that
            // chose the encoding names this locale now.
            const char* lcAll = std::getenv("LC_ALL");
            setenv(lcAll && *lcAll ? "LC_ALL" : "LC_CTYPE", locale.c_str(), 1);
            return;
        }
    }
}
