#pragma once

#include "platform/data/FieldDef.h"
#include "platform/fb/Value.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// What one kind of listing of the court's web query is: its request, the
// reply members it keeps (the fields of its in-memory table, nested members
// as detail tables), its grids, its printed listing and the few points where
// it departs from the common listing screen. The seventeen kinds are data
// (TiposListagem); the screen and its data module read them.

/// How a reply is loaded into the listing's table.
enum class PreparoTabela {
    Substitui, ///< each reply replaces the rows
    Acumula,   ///< later searches add their rows to those already listed
    RecriaAscii ///< replaced, and the reply reduced to ASCII before parsing
};

/// The origin mark of a nested-table field: which JSON shape fills it.
inline const QString OrigemObjeto = QStringLiteral("JSONObject");
inline const QString OrigemLista = QStringLiteral("JSONArray");

/// One column of a grid: the field and, when set, a title other than the
/// field's display label.
struct ColunaGrade {
    ColunaGrade(QString campo, QString titulo = QString(), bool visivel = true)
        : campo(std::move(campo)), titulo(std::move(titulo)), visivel(visivel)
    {
    }
    QString campo;
    QString titulo;
    bool visivel = true;
};

/// One grid of the screen: over the main table (`tabela` empty) or over a
/// nested table of the selected main row (`tabela` the nested field's name).
struct GradeListagem {
    QString nome;    ///< the grid's component name ("DBGrid1", "GridNotas")
    QString legenda; ///< the caption of its panel; empty: none
    QString tabela;
    /// Empty: every field of the table in table order, nested fields excepted.
    std::vector<ColunaGrade> colunas;
};

/// How the grids share the grid area.
enum class ArranjoGrades { Empilhadas, LadoALado };

/// A printed column: its caption over one field, or several joined by "/"
/// (a competence printed as day/month/year).
struct ColunaRelatorio {
    ColunaRelatorio(QString legenda, QStringList campos, QString formato = QString())
        : legenda(std::move(legenda)), campos(std::move(campos)), formato(std::move(formato))
    {
    }
    QString legenda;
    QStringList campos;
    QString formato; ///< display format; empty: the field's own
};

/// A sub-report printed below each row over one nested table.
struct SubRelatorio {
    QString tabela;
    std::vector<ColunaRelatorio> colunas;
};

struct TipoListagem {
    int indice = 0;
    QString item;         ///< the entry dialog's item
    QString classeForm;   ///< the form's class name, the component name the layouts are kept under
    QString classeModulo;
    QString recurso;      ///< the resource path ("/api/v1/empenhos")
    bool adaptador = true; ///< loaded as the plain adapter does (else by the serializer)
    PreparoTabela preparo = PreparoTabela::Substitui;
    std::vector<data::FieldDef> campos;

    QString legendaForm = QStringLiteral(" Consulta a base dados do Tribunal");
    QString painelTitulo;
    QString tituloRelatorio;
    /// The filter "&Layout " sets so the table shows no rows: field = value.
    QString filtroVazioCampo;
    fb::Value filtroVazioValor;

    ArranjoGrades arranjo = ArranjoGrades::Empilhadas;
    /// Empty: one main grid "DBGrid1" of every main field.
    std::vector<GradeListagem> grades;

    std::vector<ColunaRelatorio> colunasRelatorio;
    std::optional<SubRelatorio> subRelatorio;
    QString somaRodape; ///< the value field the footer sums; empty: no sum

    // Departures from the common screen.
    bool checaUnidade = true;       ///< _VerificaCampos requires a managing unit
    bool periodoNasDuasDatas = false; ///< the period check also runs on leaving the start date
    bool imprimirNoInicio = false;  ///< "Imprimir" enabled before the first search
    bool teclasNasListas = false;   ///< Down and Up on the lists move as on the dates
    bool tipoEnvio = false;         ///< the "Tipo de Envio" group and its query value
    bool capturaErros = true;       ///< request errors shown as the screen's warning
    QString consultaUnidades = QStringLiteral("select NOME, CODAUDESP from tabempresa");

    /// The grids the screen shows (the default main grid when none are set).
    std::vector<GradeListagem> gradesDaTela() const;
    /// A field of the main table or, with `tabela`, of that nested table.
    const data::FieldDef *campo(const QString &nome, const QString &tabela = QString()) const;
};

/// The seventeen kinds, by their entry-dialog index (0 to 16).
const std::vector<TipoListagem> &TiposListagem();
