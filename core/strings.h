#pragma once
// The bilingual string table: every text at id N (Japanese) and N + 5000 (English).

#include <QString>

// The text of id + LangOffset; the empty text for an id the table does not hold.
QString LoadResString(int id);

// The text at exactly this table index, whatever the language.
QString StringTableEntry(int index);
