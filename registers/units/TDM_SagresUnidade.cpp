/*
 * The data module for the budget-unit register. It has one dataset, cdsUnidade, read through
 * m_provedor from SqlUnidades and written back to TABUNIDADE by m_gravacao. _Show must run before
 * any edit, since it binds the year and opens the dataset. _Salvar and _Cancelar hand the pending
 * changes to GravacaoCadastro.
 */
#include "registers/units/TDM_SagresUnidade.h"

#include "core/db/Tdm.h"
#include "core/helpers/Mensagem.h"
#include "registers/frame/AnoExercicio.h"

#include <QDate>

using data::FieldDef;
using data::FieldType;

// The outer query returns all TABUNIDADE columns of each unit whose CODLO appears in any of the
// three branches. Each branch drops NULL and empty codes, and :INICIO is the parameter _Show
// fills.
const QString TDM_SagresUnidade::SqlUnidades = QStringLiteral(
    "SELECT * FROM TABUNIDADE WHERE TABUNIDADE.CODLO IN (\n"
    "SELECT DISTINCT    T.CODLO AS \"CODLO\"  FROM TABUNIDADE T"
    "    INNER JOIN DESDIS D               ON D.CODLO   = T.CODLO"
    "    INNER JOIN TABEMPRESA E           ON E.EMPRESA = D.EMPRESA"
    " WHERE (D.EXTRA = 'N') AND ((NOT T.CODLO IS NULL) AND (T.CODLO <> ''))\n"
    "UNION SELECT DISTINCT    P.CODLO_ANT AS \"CODLO\"  FROM DESPES P"
    "    INNER JOIN TABUNIDADE T          ON T.CODLO = P.CODLO_ANT"
    "    LEFT JOIN DESDIS D               ON D.FICHA   = P.FICHA"
    "    LEFT JOIN TABEMPRESA E           ON E.EMPRESA = D.EMPRESA"
    " WHERE (NOT E.EMPRESA IS NULL) AND ((NOT P.CODLO_ANT IS NULL) AND (P.CODLO_ANT <> ''))\n"
    "UNION SELECT DISTINCT    P.CODLO_ANT AS \"CODLO\"  FROM CALCULA_APAGAR(:INICIO) C "
    "   INNER JOIN DESDIS D              ON D.FICHA = C.FICHA "
    "   INNER JOIN DESPES P              ON P.PKEMP = C.PKEMP "
    "   LEFT  JOIN TABUNIDADE T          ON T.CODLO = P.CODLO_ANT "
    "   LEFT  JOIN TABEMPRESA E           ON E.EMPRESA = D.EMPRESA "
    "WHERE "
    "    (D.BALCO LIKE '3211%') "
    "AND (C.VADEM > 0) "
    "AND ((NOT P.CODLO_ANT IS NULL) AND (P.CODLO_ANT <> '')))");

// Each entry begins with its one-digit code, 1 to 9.
const QStringList TDM_SagresUnidade::TiposUnidade = {
    QStringLiteral(u"1 Câmara Municipal"),
    QStringLiteral(u"2 Prefeitura Municipal/Secretarias"),
    QStringLiteral(u"3 Autarquia"),
    QStringLiteral(u"4 Fundação"),
    QStringLiteral(u"5 Sociedade de Economia Mista"),
    QStringLiteral(u"6 Fundos"),
    QStringLiteral(u"7 Empresas Públicas"),
    QStringLiteral(u"8 Autarquia Previdenciária"),
    QStringLiteral(u"9 Fundo Previdenciário"),
};

const QStringList TDM_SagresUnidade::InstrumentosNormativos = {
    QStringLiteral("1 Lei"), QStringLiteral("2 Decreto"), QStringLiteral("3 Portaria"), QStringLiteral("4 Outros")};

TDM_SagresUnidade::TDM_SagresUnidade()
    : m_provedor(dm->Conexao, SqlUnidades), m_gravacao(cdsUnidade, dm->Conexao, dm->TransacaoBanco)
{
    // The save is silent; the screen itself returns to consultation when it succeeds.
    m_gravacao.mostraSucesso = false;
    // Updates go to TABUNIDADE alone, and the rows are found by the three key fields below.
    m_provedor.setUpdateTableName(QStringLiteral("TABUNIDADE"));
    cdsUnidade.setName(QStringLiteral("cdsUnidade"));
    cdsUnidade.setProvider(&m_provedor);
    // PODER, ORGAO and UNIDADE are required, read-only keys. They identify the row an update
    // touches and cannot be changed in the screen.
    const auto chave = [](const char *nome, int tamanho) {
        return FieldDef(QLatin1String(nome), FieldType::String, tamanho).setRequired().setKey().setReadOnly();
    };
    const auto texto = [](const char *nome, int tamanho) {
        return FieldDef(QLatin1String(nome), FieldType::String, tamanho);
    };
    for (const FieldDef &campo :
         {chave("PODER", 2), chave("ORGAO", 3), chave("UNIDADE", 2), texto("CODLO", 8).setReadOnly(),
          texto("NOME", 60).setReadOnly(),
          FieldDef(QStringLiteral("CODAUDESP"), FieldType::Integer).setRange(fb::Value(0), fb::Value(99999)),
          texto("CODTCE", 20), texto("SAGRES_NOME", 60), texto("SAGRES_CPF", 11), texto("SAGRES_ATO", 10)})
        cdsUnidade.addField(campo);
    RecusaInsercao(cdsUnidade);
}

bool TDM_SagresUnidade::_Show()
{
    // Closing first means every failure path below leaves the dataset closed.
    cdsUnidade.close();
    const int ano = AnoExercicio();
    // A year of 0 means the exercise is not configured, so there is no date to bind.
    if (ano == 0) {
        Mensagem(QStringLiteral(u"O Exercício não está Informado na Configuração da Entidade!"));
        return false;
    }
    // The parameters are cleared and set again on each call, so year y binds 1 January of y.
    cdsUnidade.params().clear();
    cdsUnidade.params().setValue(QStringLiteral("INICIO"), fb::Value(QDate(ano, 1, 1)));
    cdsUnidade.open();
    // An empty result is closed again, so the grid shows nothing and the caller gets false.
    if (cdsUnidade.isEmpty()) {
        cdsUnidade.close();
        Mensagem(QStringLiteral(u"Nenhuma Unidade Orçamentária foi Encontrada Nessa Base de Dados!"));
        return false;
    }
    cdsUnidade.first();
    return true;
}

bool TDM_SagresUnidade::_Salvar()
{
    return m_gravacao.Salvar();
}

void TDM_SagresUnidade::_Cancelar()
{
    m_gravacao.Cancelar();
}
