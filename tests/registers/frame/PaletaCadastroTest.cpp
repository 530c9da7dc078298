/*
 * Checks the colour CorDaCelula picks for a grid cell from an EstadoCelula, under each of the two
 * palettes PaletaCadastro provides. Each table row gives a cell state and the colour name expected
 * under Padrao and under Entidade.
 */
#include "registers/frame/PaletaCadastro.h"

#include <gtest/gtest.h>

namespace {

// One row of the table. The label goes to SCOPED_TRACE, and the expected colours are written as
// QColor::name() returns them: lowercase #rrggbb.
struct Caso {
    const char *nome;
    EstadoCelula estado;
    const char *padrao;   ///< the registers' palette
    const char *entidade; ///< the entity register's
};

} // namespace

// The table shows a precedence. A selected cell of a row whose code is missing gets the same
// colour in both palettes, code column or not. An unselected code cell of such a row gets its own
// colour. Other cells of that row keep the odd/even stripe.
TEST(PaletaCadastro, thePaletteTable)
{
    //                                  odd    selected code column missing
    const Caso casos[] = {
        {"odd record", {true, false, false, false}, "#dadac5", "#efefe6"},
        {"even record", {false, false, false, false}, "#f9f9f7", "#f7f7ef"},
        {"selected cell", {true, true, false, false}, "#ffb66c", "#f7de9c"},
        {"selected code cell, code known", {false, true, true, false}, "#ffb66c", "#f7de9c"},
        {"code cell, code missing", {true, false, true, true}, "#ff8080", "#ff8080"},
        {"other cell of a row whose code is missing", {false, false, false, true}, "#f9f9f7", "#f7f7ef"},
        {"selected cell of a row whose code is missing", {true, true, false, true}, "#ff0000", "#ff0000"},
        {"selected code cell, code missing", {false, true, true, true}, "#ff0000", "#ff0000"},
    };
    for (const Caso &caso : casos) {
        // Both expectations run inside one loop, so the trace tags any failure with the case
        // label.
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(CorDaCelula(PaletaCadastro::Padrao(), caso.estado).name().toStdString(), caso.padrao);
        EXPECT_EQ(CorDaCelula(PaletaCadastro::Entidade(), caso.estado).name().toStdString(), caso.entidade);
    }
}
