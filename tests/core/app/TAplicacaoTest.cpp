#include "core/app/TAplicacao.h"

#include <QTranslator>
#include <gtest/gtest.h>

TEST(TAplicacao, qtsOwnDialogsSpeakBrazilianPortuguese)
{
    QTranslator tradutor;
    ASSERT_TRUE(TAplicacao::carregaTraducoesQt(tradutor)) << "qt6-translations-l10n is installed by tools/setup.sh";
    EXPECT_EQ(tradutor.translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
}
