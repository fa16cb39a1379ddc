#pragma once

#include <QString>
#include <map>
#include <vector>

namespace cx {

/// Translations of the component pack's own texts, loaded from an INI file with one section per
/// language: "[name]" lines open a language, "id=text" lines give its texts (spaces around id and text dropped), lines starting with
/// ";" are comments. Languages keep the order in which the file first names them.
class Localizer {
public:
    /// Replaces what was loaded by the languages of the file (UTF-8, with or without a byte-order
    /// mark; a file that is not valid UTF-8 is read as Latin-1). Leaves the language index and
    /// the active flag alone. Throws rtl::Exception when the file cannot be read.
    void LoadFromFile(const QString& path);

    int LanguageCount() const { return int(languages_.size()); }
    /// The section name of language index (counting from 0).
    QString LanguageName(int index) const { return languages_.at(size_t(index)).name; }

    /// The selected language, counting from 0; 0 by default. Any number is accepted: one that
    /// names no loaded language translates nothing.
    int LanguageIndex() const { return languageIndex_; }
    void SetLanguageIndex(int index) { languageIndex_ = index; }
    /// Translations apply only while active; inactive by default.
    bool Active() const { return active_; }
    void SetActive(bool active) { active_ = active; }

    /// The selected language's text for id while active and translated; builtIn otherwise.
    QString Text(const QString& id, const QString& builtIn) const;

private:
    struct Language {
        QString name;
        std::map<QString, QString> texts;
    };
    std::vector<Language> languages_;
    int languageIndex_ = 0;
    bool active_ = false;
};

}  // namespace cx
