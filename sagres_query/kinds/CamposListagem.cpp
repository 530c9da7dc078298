/*
 * Builds the field definitions the listing kinds are written with. Each helper wraps a
 * data::FieldDef constructor and sets its display label. The nested helpers add an origin mark
 * saying whether a JSON object or a JSON array fills the detail table. comuns and its reordered
 * variant supply the leading members most kinds share; campos appends a kind's own members to
 * them, and comColunasComuns does the same for printed columns.
 */
#include "sagres_query/kinds/CamposListagem.h"

#include "sagres_query/kinds/TipoListagem.h"

using namespace Qt::StringLiterals;
using data::FieldDef;
using data::FieldType;

FieldDef texto(const QString &nome, int tamanho, const QString &rotulo)
{
    return FieldDef(nome, FieldType::String, tamanho).setDisplayLabel(rotulo);
}

FieldDef inteiro(const QString &nome, const QString &rotulo)
{
    return FieldDef(nome, FieldType::Integer).setDisplayLabel(rotulo);
}

FieldDef moeda(const QString &nome, const QString &rotulo)
{
    // Nineteen digits with four after the point, displayed with grouped thousands and two decimals
    // by the "#,0.00" format.
    return FieldDef::decimal(nome, 19, 4, FieldType::Bcd).setDisplayLabel(rotulo).setDisplayFormat(u"#,0.00"_s);
}

FieldDef dataIso(const QString &nome, const QString &rotulo)
{
    return FieldDef(nome, FieldType::Date).setDisplayLabel(rotulo);
}

// Shared by objeto and lista, which differ only in the origin mark.
static FieldDef aninhado(const QString &nome, std::vector<FieldDef> campos, const QString &origem)
{
    FieldDef def = FieldDef(nome, FieldType::Nested).setChildren(std::move(campos));
    def.origin = origem;
    return def;
}

FieldDef objeto(const QString &nome, std::vector<FieldDef> campos)
{
    return aninhado(nome, std::move(campos), OrigemObjeto);
}

FieldDef lista(const QString &nome, std::vector<FieldDef> campos)
{
    return aninhado(nome, std::move(campos), OrigemLista);
}

std::vector<FieldDef> comuns()
{
    return {texto(u"codUnidadeGestora"_s, 6, u"Unid. Gestora"_s), inteiro(u"anoEmissaoEmpenho"_s, u"Ano Empenho"_s),
            texto(u"codUnidadeOrcamentaria"_s, 10, u"Unid. Orçamentária"_s)};
}

std::vector<FieldDef> comunsOrcamentariaAntes()
{
    std::vector<FieldDef> c = comuns();
    // Swaps positions 1 and 2, giving managing unit, budget unit, year.
    std::swap(c[1], c[2]);
    return c;
}

std::vector<FieldDef> campos(std::vector<FieldDef> inicio, std::initializer_list<FieldDef> resto)
{
    inicio.insert(inicio.end(), resto.begin(), resto.end());
    return inicio;
}

std::vector<ColunaRelatorio> comColunasComuns(std::initializer_list<ColunaRelatorio> resto)
{
    // The order is managing unit, budget unit, year, whichever of comuns or
    // comunsOrcamentariaAntes the kind's fields came from.
    std::vector<ColunaRelatorio> colunas = {{u"U. Gest."_s, {u"codUnidadeGestora"_s}},
                                            {u"U. Orç."_s, {u"codUnidadeOrcamentaria"_s}},
                                            {u"Ano Emp."_s, {u"anoEmissaoEmpenho"_s}}};
    colunas.insert(colunas.end(), resto.begin(), resto.end());
    return colunas;
}
