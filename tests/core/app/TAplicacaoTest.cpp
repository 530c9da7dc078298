/*
 * Checks that TAplicacao loads Qt's own translations, so QPlatformTheme's Cancel reads Cancelar.
 * It also checks that it adopts pt_BR as Qt's default locale, with dd/MM/yyyy short dates, while
 * leaving the C library's locale as the system's.
 */
#include "core/app/TAplicacao.h"

#include "tests/support/LocaleScope.h"

#include <QDate>
#include <QTranslator>
#include <clocale>
#include <gtest/gtest.h>

TEST(TAplicacao, qtsOwnDialogsSpeakBrazilianPortuguese)
{
    QTranslator tradutor;
    ASSERT_TRUE(TAplicacao::carregaTraducoesQt(tradutor)) << "qt6-translations-l10n is installed by tools/setup.sh";
    EXPECT_EQ(tradutor.translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
}

TEST(TAplicacao, theProgramsLocaleIsBrazilianPortugueseWhateverTheSystems)
{
    // The system's locale is C for this scope only.
    testsupport::LocaleScope sistema(testsupport::LocaleScope::Kind::C);
    TAplicacao::adotaLocalePrograma();
    EXPECT_EQ(QLocale().name(), QStringLiteral("pt_BR"));
    EXPECT_EQ(QLocale().toString(QDate(2019, 4, 30), QLocale::ShortFormat), QStringLiteral("30/04/2019"));
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C") << "the C library's locale is left as the system's";
}
