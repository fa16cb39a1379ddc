#pragma once

#include "db/oracle/Translator.h"
#include "db/sqlite/SqliteEmitter.h"

namespace db::sqlite {

using oracle::Translation;

/// The Oracle-dialect translator printing SQLite text: what the embedded driver runs.
class Translator : public oracle::Translator {
public:
    explicit Translator(const oracle::Catalog& catalog) : oracle::Translator(catalog, SqliteEmitter::print) {}
};

}  // namespace db::sqlite
