#pragma once
// The language of the texts that do not come from the string table: Qt's own (dialog buttons,
// file dialogs) and the program's few own texts, written in English in the code and looked up
// in the context below.

#include <QString>

namespace translations {

inline constexpr char kOwnTextContext[] = "Veltrane";

// The program's own text in the language in use; `english` is the English form.
QString OwnText(const char* english);

// Japanese: installs Qt's Japanese translations (when the system holds them) and the Japanese
// forms of the program's own texts; otherwise removes both, leaving English.
void UseJapanese(bool japanese);

// Whether Qt's Japanese translation is installed.
bool QtJapaneseInstalled();

}  // namespace translations
