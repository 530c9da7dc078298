/*
 * Holds the lookups over one listing kind and the table of all kinds. gradesDaTela supplies the
 * default grid when a kind sets none. campo finds a field by case-insensitive name, in the main
 * table or in one nested table. TiposListagem builds the sorted list of kinds once.
 */
#include "sagres_query/kinds/TipoListagem.h"

#include "sagres_query/kinds/TiposListagemPorGrupo.h"

#include <algorithm>

using namespace Qt::StringLiterals;

std::vector<GradeListagem> TipoListagem::gradesDaTela() const
{
    if (!grades.empty())
        return grades;
    // Empty caption, table and columns: a grid with no caption over the main table, showing every
    // main field.
    return {GradeListagem{u"DBGrid1"_s, {}, {}, {}}};
}

static const data::FieldDef *procura(const std::vector<data::FieldDef> &defs, const QString &nome)
{
    // Case is ignored, and the first match wins.
    const auto achado = std::find_if(defs.begin(), defs.end(), [&](const data::FieldDef &def) {
        return def.name.compare(nome, Qt::CaseInsensitive) == 0;
    });
    return achado == defs.end() ? nullptr : &*achado;
}

const data::FieldDef *TipoListagem::campo(const QString &nome, const QString &tabela) const
{
    if (tabela.isEmpty())
        return procura(campos, nome);
    const data::FieldDef *aninhado = procura(campos, tabela);
    // A missing nested table gives nullptr; the main fields are not searched instead.
    return aninhado ? procura(aninhado->children, nome) : nullptr;
}

const std::vector<TipoListagem> &TiposListagem()
{
    // Built once, on the first call. Sorting by indice puts each kind at its entry-dialog
    // position, whichever group function it came from.
    static const std::vector<TipoListagem> tipos = [] {
        std::vector<TipoListagem> todos = TiposListagemSimples();
        for (TipoListagem &tipo : TiposListagemAninhados())
            todos.push_back(std::move(tipo));
        std::sort(todos.begin(), todos.end(),
                  [](const TipoListagem &a, const TipoListagem &b) { return a.indice < b.indice; });
        return todos;
    }();
    return tipos;
}
