#pragma once
// The parameter file: the settings pages' saved values (core/saved_values.h) in nine sections,
// written after and read after the SYSTEM and COMM sections of the configuration file.

#include <QString>
#include <span>

#include "core/config_file.h"

// How a key is read back: a text with the empty default, a text with the default "0"
// (unit captions and the signal-detail control switches), a 16-bit selector (default 0),
// or a key that is written and never read.
enum class ParamKind { Text, ZeroDefault, Selector, WrittenOnly };

struct ParamKey {
    const char* section;
    const char* key;
    IniVariable variable;
    ParamKind kind;
};

// Every key of the file, section by section, in file order.
std::span<const ParamKey> ParamFileKeys();

// Writes every key of ParamFileKeys(), keeping the file's other lines. False when a write
// failed; the later keys are then not written.
bool SaveParamFile(const QString& file);

// Why a file cannot be opened as a parameter file, if it cannot.
enum class ParamFileProblem { None, TooLarge, NoParamSections };

// The largest file taken for a parameter file. A parameter file the program writes holds some
// 170 short keys, about 5 KB; the bound leaves fifty times that for comments and foreign
// sections added by hand. Every key read goes through the whole file again, so the bound also
// keeps the worst open (a file of many short lines) to about a second of frozen window.
constexpr qint64 kMaxParamFileBytes = 256 * 1024;

// Checks a file before it is read as a parameter file: one larger than kMaxParamFileBytes is
// refused by its size alone, and one must hold at least one of the file's sections (SYSTEM, COMM
// or a page section), so that any other file is not read as a parameter file of defaults.
ParamFileProblem CheckParamFile(const QString& file);

// Reads every key but the written-only one into its saved value. False when a selector that
// does not fit a 16-bit number ended the read; the later keys keep their values.
bool LoadParamFile(const QString& file);
