/*
 * Lists the bank accounts of DESCON with their entity name, for one entity or for all, and stamps
 * a date into DT_INSERIR that stays pending until save. The constructor wires the provider, the
 * field list and the save helper. _CarregarCombo fills the entity list and lists every account.
 * _Aplicar and abre query again by entity. _Alterar edits rows in memory, and _Gravar or _Cancelar
 * end those changes through m_gravacao.
 */
#include "registers/maintenance/TDM_ContaCorrentePI.h"

#include "core/db/Tdm.h"
#include "core/helpers/Mensagem.h"

using data::FieldDef;
using data::FieldType;

namespace {

// Each query appends its own WHERE and ORDER BY to this text, so it must end with neither.
const QString sqlContas = QStringLiteral(" SELECT C.BANCO, C.AGENCIA, C.CONTA, C.BALCO, C.RECUR, C.DT_INSERIR,"
                                         " C.EMPRESA, E.NOME  FROM DESCON C "
                                         " INNER JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA ");

} // namespace

TDM_ContaCorrentePI::TDM_ContaCorrentePI()
    : m_provedor(dm->Conexao, sqlContas + QStringLiteral(" order by C.CONTA ")),
      m_gravacao(cds, dm->Conexao, dm->TransacaoBanco)
{
    m_provedor.setUpdateTableName(QStringLiteral("DESCON"));
    cds.setName(QStringLiteral("cdsContas"));
    cds.setProvider(&m_provedor);
    const auto texto = [](const char *nome, int tamanho) {
        return FieldDef(QLatin1String(nome), FieldType::String, tamanho).setReadOnly();
    };
    // DT_INSERIR is the only field left editable. CONTA and EMPRESA are the keys, and NOME, which
    // comes from the join, gets no provider flags, unlike the DESCON columns.
    for (const FieldDef &campo :
         {texto("BANCO", 3).setRequired(), texto("AGENCIA", 6), texto("CONTA", 12).setRequired().setKey(),
          texto("BALCO", 6).setRequired(), texto("RECUR", 16), FieldDef(QStringLiteral("DT_INSERIR"), FieldType::Date),
          FieldDef(QStringLiteral("EMPRESA"), FieldType::Integer).setReadOnly().setKey(),
          texto("NOME", 80).setProviderFlags(data::ProviderFlags::none())})
        cds.addField(campo);
    RecusaInsercao(cds);
}

QStringList TDM_ContaCorrentePI::_CarregarCombo()
{
    data::DataSet &empresas = dm->cdsempresa;
    empresas.close();
    empresas.open();
    QStringList itens{QStringLiteral("00 - CONSOLIDADO")};
    // Each entity becomes its code in two zero-padded digits plus its name, so entity 3 named X
    // gives "03 - X". _Aplicar later reads those two digits back.
    for (empresas.first(); !empresas.eof(); empresas.next())
        itens << QStringLiteral("%1 - %2")
                     .arg(empresas.fieldByName(QStringLiteral("EMPRESA")).asInteger(), 2, 10, QLatin1Char('0'))
                     .arg(empresas.fieldByName(QStringLiteral("NOME")).asString());
    abre(0);
    return itens;
}

void TDM_ContaCorrentePI::_Aplicar(const QString &entidade)
{
    // "00 - CONSOLIDADO" gives 0, which abre treats as all entities. Any text that is not a number
    // also converts to 0.
    const QString codigo = entidade.left(2).trimmed();
    if (codigo.isEmpty()) {
        Mensagem(QStringLiteral("Selecione uma Entidade ..."));
        return;
    }
    abre(codigo.toInt());
}

void TDM_ContaCorrentePI::abre(int empresa)
{
    cds.close();
    // Clearing the parameters first keeps an EMPRESA value from an earlier filtered query out of
    // the unfiltered one.
    cds.params().clear();
    if (empresa > 0) {
        cds.setCommandText(sqlContas + QStringLiteral(" WHERE C.EMPRESA = :EMPRESA  order by C.CONTA "));
        cds.params().setValue(QStringLiteral("EMPRESA"), fb::Value(empresa));
    } else {
        cds.setCommandText(sqlContas + QStringLiteral(" order by C.CONTA "));
    }
    cds.open();
    cds.first();
}

bool TDM_ContaCorrentePI::_Alterar(const QDate &data)
{
    if (!data.isValid()) {
        Mensagem(QStringLiteral(u"Data Inválida!"));
        return false;
    }
    if (!cds.isActive())
        return true;
    // Every row is edited and posted in memory, one at a time. Nothing reaches the database until
    // _Gravar.
    for (cds.first(); !cds.eof(); cds.next()) {
        cds.edit();
        cds.fieldByName(QStringLiteral("DT_INSERIR")).setAsDate(data);
        cds.post();
    }
    cds.first();
    return true;
}

bool TDM_ContaCorrentePI::_Gravar()
{
    return m_gravacao.Salvar();
}

void TDM_ContaCorrentePI::_Cancelar()
{
    m_gravacao.Cancelar();
    cds.close();
}
