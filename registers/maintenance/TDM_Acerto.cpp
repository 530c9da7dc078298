/*
 * Sets the DT_INSERIR date of one row in the programme, action or budget-unit table to the first
 * day of a chosen month of the fiscal year. _Show lists the months, Executa checks the reference
 * and the code and then runs one UPDATE on the connection's query, and Consulta opens the search
 * window that fills the code input.
 */
#include "registers/maintenance/TDM_Acerto.h"

#include "core/db/Tdm.h"
#include "core/helpers/Mensagem.h"
#include "core/lookup/TDM_Consulta.h"
#include "core/lookup/TfrmCosulta.h"
#include "platform/ui/Interaction.h"
#include "registers/frame/AnoExercicio.h"

#include <QRegularExpression>

namespace {

/// More than any code of the three registers holds.
constexpr int LarguraCodigo = 60;

} // namespace

TDM_Acerto::TDM_Acerto() : qrSQL(dm->Conexao) {}

QStringList TDM_Acerto::_Show() const
{
    const int ano = AnoExercicio();
    QStringList meses;
    // A year of zero or less gives an empty list; month 3 of year y gives "03.y".
    for (int mes = 1; ano > 0 && mes <= 12; ++mes)
        meses << QStringLiteral("%1.%2").arg(mes, 2, 10, QLatin1Char('0')).arg(ano);
    return meses;
}

QDate TDM_Acerto::PrimeiroDia(const QString &referencia)
{
    // Only two digits, a dot and four digits match. "03.y" gives the first of March of y, while
    // "13.y" matches but builds an invalid date, which Executa treats as no reference.
    static const QRegularExpression formato(QStringLiteral("^(\\d{2})\\.(\\d{4})$"));
    const QRegularExpressionMatch partes = formato.match(referencia.trimmed());
    if (!partes.hasMatch())
        return {};
    return QDate(partes.captured(2).toInt(), partes.captured(1).toInt(), 1);
}

TDM_Acerto::Execucao TDM_Acerto::Executa(const CaixaAcerto &caixa, const QString &codigo, const QString &referencia)
{
    const QDate dia = PrimeiroDia(referencia);
    // The reference is checked before the code, so an empty form reports the missing reference.
    if (!dia.isValid()) {
        Mensagem(QStringLiteral(u"Selecione um Referência Antes de Executar ..."));
        return Execucao::SemReferencia;
    }
    const QString chave = codigo.trimmed();
    if (chave.isEmpty()) {
        Mensagem(caixa.faltaCodigo);
        return Execucao::SemCodigo;
    }
    int alteradas = 0;
    try {
        // The row is looked for and dated by one statement, which commits by
        // itself. The code is compared as a longer text: one wider than the
        // column is simply not found.
        qrSQL.SQL = QStringLiteral("UPDATE %1 SET DT_INSERIR = ? WHERE %2 = CAST(? AS VARCHAR(%3))")
                        .arg(caixa.tabela, caixa.chave)
                        .arg(LarguraCodigo);
        // A code longer than 60 characters is never run and ends as not found.
        if (chave.size() <= LarguraCodigo)
            alteradas = qrSQL.ExecSQL({fb::Value(dia), fb::Value(chave)});
    } catch (const std::exception &) {
        Mensagem(QStringLiteral(u"Ocorreram Alguns Erros, Operação Cancelada"), ui::MessageKind::Error);
        return Execucao::Erro;
    }
    // Zero rows changed means no row has the code.
    if (alteradas == 0) {
        Mensagem(caixa.naoEncontrado);
        return Execucao::NaoEncontrado;
    }
    Mensagem(QStringLiteral(u"Operação Efetuada Com Sucesso!"), ui::MessageKind::Information);
    return Execucao::Efetuada;
}

QString TDM_Acerto::Consulta(const CaixaAcerto &caixa, QWidget *pai) const
{
    TfrmCosulta busca(pai);
    busca.setWindowTitle(caixa.tituloBusca);
    busca._FILTRO = caixa.filtroBusca;
    busca._CODIGO = caixa.codigoBusca;
    busca._DESCRICAO = caixa.descricaoBusca;
    // Cancel, or a result set that is closed or empty, returns an empty code.
    if (ui::Interaction::current().execDialog(busca) != 1 || !busca.Dm->cds.isActive() || busca.Dm->cds.isEmpty())
        return {};
    return busca.Dm->cds.fieldByName(caixa.campoBusca).asString();
}
