#pragma once

#include <QLocale>
#include <clocale>
#include <string>

namespace testsupport {

/// Runs a test under another locale: the C library's (setlocale) and Qt's
/// default (QLocale::setDefault), both restored on destruction. Code that must
/// never depend on the machine's locale is checked under Kind::C and under
/// Kind::MonthFirst (English, United States: month-first dates, "." decimals,
/// "," thousands). When the machine has no en_US C locale, only Qt's changes.
class LocaleScope {
public:
    enum class Kind { C, MonthFirst };

    explicit LocaleScope(Kind kind)
        : m_savedC(std::setlocale(LC_ALL, nullptr)), m_savedQt(QLocale())
    {
        if (kind == Kind::C) {
            std::setlocale(LC_ALL, "C");
            QLocale::setDefault(QLocale::c());
            return;
        }
        if (!std::setlocale(LC_ALL, "en_US.UTF-8"))
            std::setlocale(LC_ALL, "en_US");
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    ~LocaleScope()
    {
        std::setlocale(LC_ALL, m_savedC.c_str());
        QLocale::setDefault(m_savedQt);
    }
    LocaleScope(const LocaleScope &) = delete;
    LocaleScope &operator=(const LocaleScope &) = delete;

    static const char *name(Kind kind) { return kind == Kind::C ? "C" : "MonthFirst"; }

private:
    std::string m_savedC;
    QLocale m_savedQt;
};

} // namespace testsupport
