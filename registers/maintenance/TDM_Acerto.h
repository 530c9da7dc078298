#pragma once

#include "core/db/ComandoSQL.h"
#include "registers/maintenance/CaixaAcerto.h"

#include <QDate>
#include <QStringList>

class QWidget;

/// The data module of the reference-month tool: sets the month in which a
/// programme, an action or a budget unit goes to the court (`DT_INSERIR`,
/// the first day of the month). The typed code and the month are bound.
class TDM_Acerto {
public:
    TDM_Acerto();

    /// How "Executar" ended.
    enum class Execucao {
        Efetuada,      ///< the row was dated and the user told
        SemReferencia, ///< no month chosen: said so; the month list is to get the focus
        SemCodigo,     ///< no code typed: said so; the code input is to get the focus
        NaoEncontrado, ///< no row has the code: said so
        Erro           ///< the database failed: said so, nothing changed
    };

    /// The months of the exercise year, "01.YYYY" to "12.YYYY"; none when
    /// the year is missing.
    QStringList _Show() const;

    /// Dates the row of `caixa` whose code is `codigo` (trimmed) with the
    /// month `referencia` ("MM.YYYY").
    Execucao Executa(const CaixaAcerto &caixa, const QString &codigo, const QString &referencia);
    Execucao _Programa(const QString &programa, const QString &ano) { return Executa(CaixasAcerto()[0], programa, ano); }
    Execucao _Acao(const QString &acao, const QString &ano) { return Executa(CaixasAcerto()[1], acao, ano); }
    Execucao _UnidOrcamentaria(const QString &UnidOrc, const QString &ano)
    {
        return Executa(CaixasAcerto()[2], UnidOrc, ano);
    }

    /// The search window of `caixa`; the chosen code, or nothing when the
    /// user gave up.
    QString Consulta(const CaixaAcerto &caixa, QWidget *pai) const;

    /// The first day of the month "MM.YYYY"; invalid for any other text.
    static QDate PrimeiroDia(const QString &referencia);

private:
    ComandoSQL qrSQL;
};
