/*
 * Tests the period check with a 30-day limit in each mode, then a text that is not a date. Under
 * MAIOR, 1 to 31 January (30 days apart) passes and 1 January to 1 February (31) fails. End before
 * start passes, and mode case does not matter. Unknown modes reject any other length.
 */
#include "platform/text/Conversion.h"
#include "sagres_query/screens/ValidaPeriodo.h"
#include "tests/support/ScriptedInteraction.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(ValidaPeriodo, modesDatesAndMessages)
{
    struct Caso {
        QString inicio, fim, modo;
        bool aceito;
        QString mensagem;
    };
    const std::vector<Caso> casos = {
        {u"01/01/2019"_s, u"31/01/2019"_s, u"MAIOR"_s, true, {}},
        {u"01/01/2019"_s, u"01/02/2019"_s, u"MAIOR"_s, false, u"O Período não pode ser superior a 31 dias!"_s},
        {u"31/01/2019"_s, u"01/01/2019"_s, u"maior"_s, true, {}},
        {u"01/03/2019"_s, u"31/03/2019"_s, u"MAIOR"_s, true, {}},
        {u"01/03/2019"_s, u"01/04/2019"_s, u"MAIOR"_s, false, u"O Período não pode ser superior a 31 dias!"_s},
        {u"01/01/2019"_s, u"31/01/2019"_s, u"IGUAL"_s, false, u"O Período não pode ser igual a 31 dias!"_s},
        {u"01/01/2019"_s, u"30/01/2019"_s, u"MENOR"_s, false, u"O Período não pode ser inferior a 31 dias!"_s},
        {u"01/01/2019"_s, u"31/01/2019"_s, u"MENOR"_s, true, {}},
        {u"01/01/2019"_s, u"31/01/2019"_s, u"outro"_s, true, {}},
        {u"01/01/2019"_s, u"30/01/2019"_s, u"outro"_s, false, u"O Período não pode ser diferente a 31 dias!"_s},
    };
    for (const Caso &caso : casos) {
        // A new interaction per case, so an accepted period leaves lastText empty.
        testsupport::ScriptedInteraction interacao;
        EXPECT_EQ(ValidaPeriodo(30, caso.inicio, caso.fim, caso.modo), caso.aceito)
            << caso.inicio.toStdString() << " " << caso.fim.toStdString() << " " << caso.modo.toStdString();
        EXPECT_EQ(interacao.lastText(), caso.mensagem);
        if (!caso.aceito) {
            EXPECT_EQ(interacao.messages.back().kind, ui::MessageKind::Warning);
        }
    }
}

TEST(ValidaPeriodo, aTextThatIsNoDateRaisesWithoutAMessage)
{
    testsupport::ScriptedInteraction interacao;
    // The blank mask throws a conversion error before any message is shown.
    EXPECT_THROW(ValidaPeriodo(30, u"  /  /    "_s, u"31/01/2019"_s, u"MAIOR"_s), text::ConversionError);
    EXPECT_TRUE(interacao.messages.empty());
}
