#include "sagres_files/writers/EscritoresContasBancarias.h"

#include "core/helpers/Formatadores.h"
#include "sagres_files/run/FiltrosExecucao.h"
#include "sagres_files/run/TDM_GeraArquivoTXT.h"
#include "sagres_files/skeleton/LinhaConsulta.h"
#include "sagres_files/writers/CamposDigitos.h"

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

using Linha = const LinhaConsulta &;
using Modulo = TDM_GeraArquivoTXT &;

const QString solucaoConta = SolucaoContaBancaria();

/// The court's account type of a detail's court account code.
QString TipoConta(const QString &coluna)
{
    return u"CASE "_s + coluna
           + u" WHEN '111115000' THEN 2 WHEN '111115001' THEN 3 WHEN '111115002' THEN 4 WHEN '111115003' THEN 5"
             u" WHEN '111115004' THEN 6 WHEN '111115099' THEN 7 ELSE 1 END"_s;
}

/// The lowest or highest (`funcao` MIN or MAX) type of the details of
/// account B that meet `condicao` (on detail T; empty: every detail).
ConsultaSQL TipoDosDetalhes(const QString &funcao, const ConsultaSQL &condicao = {})
{
    return ConsultaSQL(u"(SELECT "_s + funcao + u"("_s + TipoConta(u"T.BALCO_TCE"_s)
                       + u") FROM DESCON_DETALHE T WHERE T.CONTA = B.CONTA"_s)
        .junta(condicao)
        .texto(u")"_s);
}

/// TIPOCONTA and TIPOMAX: the lowest and highest type of the account's
/// details that meet `abertos`, or of all its details when none does (a
/// closed detail no longer gives the account its type, unless every detail
/// is closed). A query reading the types this way lists each account once,
/// however many details it has.
ConsultaSQL TiposDasContas(const ConsultaSQL &abertos)
{
    const auto tipo = [&abertos](const QString &funcao) {
        return ConsultaSQL(u"COALESCE("_s)
            .junta(TipoDosDetalhes(funcao, abertos))
            .texto(u", "_s)
            .junta(TipoDosDetalhes(funcao))
            .texto(u")"_s);
    };
    return ConsultaSQL(u" "_s).junta(tipo(u"MIN"_s)).texto(u" AS TIPOCONTA, "_s).junta(tipo(u"MAX"_s)).texto(u" AS TIPOMAX "_s);
}

/// The register lists closed accounts too: its details count as open while
/// they are not closed today.
ConsultaSQL TiposDoCadastro()
{
    return TiposDasContas(ConsultaSQL(u" AND T.DATA_ENCERRA IS NULL"_s));
}

/// The balance files see an account or detail `alias` as open while it is
/// not closed by the period's end: one closed later held its money then.
ConsultaSQL AbertaNoFim(const QString &alias, const ValoresExecucao &v)
{
    return ConsultaSQL(u" ("_s + alias + u".DATA_ENCERRA IS NULL OR "_s + alias + u".DATA_ENCERRA > "_s)
        .valor(v.dataFinal())
        .texto(u") "_s);
}

/// The types the balance files give an account: from its details open at
/// the period's end.
ConsultaSQL TiposNoFim(const ValoresExecucao &v)
{
    return TiposDasContas(ConsultaSQL(u" AND "_s).junta(AbertaNoFim(u"T"_s, v)));
}

/// The accounts B of the run's entities and, in a unit's run, those of no
/// entity (none given, or one missing from TABEMPRESA): they belong to no
/// unit's file and could be any unit's, so every unit's run names them,
/// rejected (SemEntidade). A consolidated run reads every account.
ConsultaSQL FiltroEmpresaConta(const ValoresExecucao &v)
{
    if (v.consolidado)
        return {};
    return ConsultaSQL(u" AND (B.EMPRESA IN("_s)
        .junta(ListaEmpresas(v))
        .texto(u") OR NOT EXISTS (SELECT 1 FROM TABEMPRESA X WHERE X.EMPRESA = B.EMPRESA)) "_s);
}

/// The accounts (alias B) the balance files read: open at the period's end,
/// opened by then, of the run's entities. An account without details is
/// read too: its balance is rejected for want of a type rather than lost.
ConsultaSQL ContasAbertas(const ValoresExecucao &v)
{
    return AbertaNoFim(u"B"_s, v)
        .texto(u" AND (B.DTLAN IS NULL OR B.DTLAN <= "_s)
        .valor(v.dataFinal())
        .texto(u") "_s)
        .junta(FiltroEmpresaConta(v));
}

/// The open accounts the files name one by one: also registered by the
/// period's end. The cash record names no account: it sums every cash
/// account, whenever registered.
ConsultaSQL ContasRegistradas(const ValoresExecucao &v)
{
    return ConsultaSQL(u" (B.DT_INSERIR IS NULL OR B.DT_INSERIR <= "_s)
        .valor(v.dataFinal())
        .texto(u") AND "_s)
        .junta(ContasAbertas(v));
}

QString Conta(Linha l, Modulo) { return l.texto(u"CONTA"_s); }

/// Details of one account that give it two types: the file cannot say which.
VerificacaoLinha TiposDivergentes()
{
    return {[](Linha l, Modulo) { return l.inteiro(u"TIPOCONTA"_s) != l.inteiro(u"TIPOMAX"_s); }, Conta,
            u"TIPO DA CONTA BANCARIA DIVERGENTE ENTRE OS DETALHES DA CONTA"_s, solucaoConta};
}

/// An account without details has no type to send with its balance.
VerificacaoLinha SemDetalhes()
{
    return {[](Linha l, Modulo) { return l.vazio(u"TIPOCONTA"_s); }, Conta,
            u"CONTA BANCARIA SEM DETALHE CADASTRADO"_s, solucaoConta};
}

bool ContaCaixa(Linha l) { return l.texto(u"BALCO"_s).startsWith(u"3111"_s); }

/// Whether a unit's run read the row's account for want of an entity
/// (FiltroEmpresaConta).
bool DeNenhumaEntidade(Linha l, Modulo m)
{
    const ValoresExecucao &v = m.Valores;
    return !v.consolidado
           && (l.vazio(u"EMPRESA"_s)
               || std::find(v.listaEmpresas.cbegin(), v.listaEmpresas.cend(), l.inteiro(u"EMPRESA"_s))
                      == v.listaEmpresas.cend());
}

/// An account of no entity read by a unit's run; the cash accounts summed
/// into one record are named together.
VerificacaoLinha SemEntidade()
{
    return {DeNenhumaEntidade,
            [](Linha l, Modulo m) {
                const QString conta = l.texto(u"CONTA"_s).trimmed();
                const bool somadas = ContaCaixa(l) && !conta.isEmpty() && conta.count(u'0') == conta.size();
                return somadas ? u"CONTAS DE CAIXA"_s : Conta(l, m);
            },
            u"CONTA BANCARIA SEM ENTIDADE OU DE ENTIDADE INEXISTENTE NO CADASTRO DE ENTIDADES"_s, solucaoConta};
}

/// A bank account whose bank or account number holds no digit would reach
/// the court as zeros, naming no account; cash accounts have no bank.
VerificacaoLinha NumerosSemDigitos()
{
    return {[](Linha l, Modulo) {
                return !ContaCaixa(l)
                       && (ApenasDigitos(l.texto(u"BANCO"_s)).isEmpty() || ApenasDigitos(l.texto(u"CONTA"_s)).isEmpty());
            },
            Conta, u"NUMERO DO BANCO OU DA CONTA BANCARIA SEM DIGITOS"_s, solucaoConta};
}

/// An amount field: 2 decimals, sign first, 16 characters.
QString Valor(const text::Decimal &valor) { return NumeroSinalTamanhoFixo(FormataDecimal(valor, 2), 16); }

/// Entity, account, agency and bank: the fields every bank file opens with.
std::vector<CampoRegistro> CamposConta()
{
    return {{6, FormatoCampo::UnidadeGestora, u"EMPRESA"_s}, CampoDigitos(13, u"CONTA"_s),
            CampoDigitos(6, u"AGENCIA"_s), CampoDigitos(3, u"BANCO"_s)};
}

/// The opening and month-end records: the account, its amount and type.
std::vector<CampoRegistro> CamposSaldo(const QString &coluna)
{
    std::vector<CampoRegistro> campos = CamposConta();
    campos.insert(campos.end(), {CampoRegistro(16, FormatoCampo::Valor, coluna).chamado(u"SALDO"_s),
                                 {1, FormatoCampo::ComoEsta, u"TIPOCONTA"_s},
                                 {6, FormatoCampo::Terminador}});
    return campos;
}

/// The checks of the files other than the register, which have no checks of
/// their own.
void ChecaConta(DescricaoEscritor &d, const QString &tipo, bool comTipos = true)
{
    d.seq = 7;
    d.tipo = tipo;
    d.chave = Conta;
    d.solucaoExcesso = solucaoConta;
    d.verificacoes = {SemEntidade(), NumerosSemDigitos()};
    if (comTipos)
        d.verificacoes.insert(d.verificacoes.end(), {TiposDivergentes(), SemDetalhes()});
}

} // namespace

DescricaoEscritor EscritorCadastroContaBancaria()
{
    DescricaoEscritor d;
    d.caixa = 4;
    d.seq = 7;
    d.tipo = u"CADASTRO DE CONTA BANCARIA"_s;
    d.chave = Conta;
    d.solucaoExcesso = solucaoConta;
    d.consulta = [](Modulo m) {
        return ConsultaSQL(u"SELECT B.CONTA, B.BANCO, B.AGENCIA, B.RECUR, B.EMPRESA, B.CONTAC, B.DATA_ENCERRA, B.BALCO, "_s)
            .junta(TiposDoCadastro())
            .texto(u" FROM DESCON B WHERE EXISTS (SELECT 1 FROM DESCON_DETALHE A WHERE A.CONTA = B.CONTA) "_s)
            .junta(FiltroInsercao(m.Valores, u"B.DT_INSERIR"_s))
            .junta(FiltroEmpresaConta(m.Valores))
            .texto(u" ORDER BY B.EMPRESA, B.CONTA"_s);
    };
    const auto tituloCurto = [](Linha l, Modulo) { return l.texto(u"RECUR"_s).size() < 5; };
    d.verificacoes = {
        {[](Linha l, Modulo) {
             const QString banco = ApenasDigitos(l.texto(u"BANCO"_s));
             return !banco.isEmpty() && banco.toLongLong() == 0 && !ContaCaixa(l);
         },
         Conta, u"NUMERO DO BANCO INVALIDO"_s, solucaoConta},
        SemEntidade(),
        {[](Linha l, Modulo) { return l.vazio(u"RECUR"_s); }, Conta, u"TITULO DA CONTA INVALIDO"_s, solucaoConta},
        {tituloCurto, Conta, u"TITULO DA CONTA INVALIDO"_s, solucaoConta, true},
        NumerosSemDigitos(),
        TiposDivergentes(),
    };
    d.campos = {{6, FormatoCampo::UnidadeGestora, u"EMPRESA"_s},
                CampoDigitos(13, u"CONTA"_s),
                {1,
                 [](Linha l, Modulo m) {
                     // An account closed after the period's start is still open in it.
                     const QDate encerra = l.data(u"DATA_ENCERRA"_s);
                     return encerra.isValid() && encerra > m.Valores.dataInicial() ? u"0"_s : u"1"_s;
                 }},
                CampoDigitos(3, u"BANCO"_s),
                CampoDigitos(6, u"AGENCIA"_s),
                {60, FormatoCampo::Texto, u"RECUR"_s},
                {1, FormatoCampo::ComoEsta, u"TIPOCONTA"_s},
                {6, FormatoCampo::Terminador}};
    return d;
}

DescricaoEscritor EscritorRelacionamentoCCorrenteFontePagadora()
{
    DescricaoEscritor d;
    d.caixa = 5;
    ChecaConta(d, u"RELACIONAMENTO CONTA CORRENTE FONTE PAGADORA"_s, false);
    d.consulta = [](Modulo m) {
        return ConsultaSQL(u"SELECT DISTINCT B.EMPRESA, B.CONTA, B.AGENCIA, B.BANCO, B.BALCO, COALESCE(VINCODIGO.VINCODIGO_TCE, '0000') AS FONTE, "_s
                           + TipoConta(u"W.BALCO_TCE"_s)
                           + u" AS TIPOCONTA FROM DESCON_DETALHE W INNER JOIN DESCON B ON B.CONTA = W.CONTA "
                             u" LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = W.VINGRUPO AND VINCODIGO.VINCODIGO = W.VINCODIGO "
                             u" WHERE (1 = 1) "_s)
            .junta(FiltroInsercao(m.Valores, u"B.DT_INSERIR"_s))
            .junta(FiltroEmpresaConta(m.Valores))
            .texto(u" ORDER BY 1, 2, 5"_s);
    };
    // The leading record: the run's managing unit with zeros in the account.
    d.registrosIniciais = {{{6, FormatoCampo::UnidadeGestora},
                            {13, FormatoCampo::Fixo, u"0000000000000"_s},
                            {2, FormatoCampo::Fixo, u"00"_s},
                            {6, FormatoCampo::Fixo, u"000000"_s},
                            {3, FormatoCampo::Fixo, u"000"_s},
                            {1, FormatoCampo::Fixo, u"1"_s},
                            {6, FormatoCampo::Terminador}}};
    d.campos = CamposConta();
    d.campos.insert(d.campos.end(), {CampoRegistro(4, FormatoCampo::ComoEsta, u"FONTE"_s).chamado(u"FONTE DE RECURSO"_s),
                                     {1, FormatoCampo::ComoEsta, u"TIPOCONTA"_s},
                                     {6, FormatoCampo::Terminador}});
    return d;
}

DescricaoEscritor EscritorConciliacaoBancaria()
{
    DescricaoEscritor d;
    d.caixa = 27;
    ChecaConta(d, u"CONCILIACAO BANCARIA"_s);
    d.consulta = [](Modulo m) {
        const QDate fim = m.Valores.dataFinal();
        // The statement balance (group 0) carries its amount as a balance
        // record; the pending items (groups 1 to 4) their credit plus debit.
        // No DISTINCT: two equal pending items are two items.
        return ConsultaSQL(
                   u" SELECT B.EMPRESA, A.CONTA,    CASE A.GRUPO      WHEN 0 THEN '1'      WHEN 1 THEN '2'      WHEN 2 THEN '5'      WHEN 3 THEN '3'      WHEN 4 THEN '4'    END AS  GRUPO,    A.NOME, COALESCE(A.DTLAN, CAST("_s)
            .valor(fim)
            .texto(u" AS DATE)) AS DTLAN, A.CHEQN,    CAST(COALESCE(A.CREDI,0)+COALESCE(A.DEBIT,0) AS NUMERIC(15,2)) AS VALOR,"
                   u"    CAST(CASE WHEN A.GRUPO = 0 THEN COALESCE(A.SALDO,0) ELSE 0 END AS NUMERIC(15,2)) AS SALDO,"
                   u"    B.BALCO, B.AGENCIA, B.BANCO, "_s)
            .junta(TiposNoFim(m.Valores))
            .texto(u" FROM CONCILIA("_s)
            .valor(fim)
            .texto(u") A  INNER JOIN DESCON B ON B.CONTA = A.CONTA  WHERE (A.GRUPO >= 0 AND A.GRUPO <= 4) AND "_s)
            .junta(ContasRegistradas(m.Valores))
            .texto(u" ORDER BY 1, 2, 5, 3 DESC"_s);
    };
    // The running number restarts with every file written.
    auto numero = std::make_shared<int>(0);
    d.preparacao = [numero](Modulo) { *numero = 0; };
    d.campos = CamposConta();
    d.campos[1] = CampoBancario({13,
                                 [](Linha l, Modulo) {
                                     return ContaCaixa(l) ? u"0000000000000"_s
                                                          : ZerosEsquerda(ApenasDigitos(l.texto(u"CONTA"_s)), 13);
                                 }},
                                u"CONTA"_s);
    d.campos.insert(
        d.campos.end(),
        {{8, [numero](Linha, Modulo) { return NumeroTamanhoFixo(QString::number(++*numero), 8); }},
         {1, FormatoCampo::ComoEsta, u"GRUPO"_s},
         CampoRegistro(150,
                       [](Linha l, Modulo) {
                           const QString nome = LimpaTexto(l.texto(u"NOME"_s));
                           return nome.trimmed().isEmpty() ? u"SEM DESCRICAO"_s : nome;
                       })
             .cortado(),
         {8,
          [](Linha l, Modulo m) {
              const QDate data = l.data(u"DTLAN"_s);
              return DataDDMMAAAA(DataValida(data) ? data : m.Valores.dataFinal());
          }},
         CampoCheque(CampoDigitos(6, u"CHEQN"_s), u"INFORME NO MODULO CONTAS MENU CONCILIACAO BANCARIA"_s),
         {11, FormatoCampo::Fixo, u"00000000000"_s},
         CampoRegistro(16,
                       [](Linha l, Modulo) {
                           return Valor(l.decimal(l.texto(u"GRUPO"_s) == u"1"_s ? u"SALDO"_s : u"VALOR"_s));
                       })
             .chamado(u"VALOR"_s),
         {1, FormatoCampo::ComoEsta, u"TIPOCONTA"_s},
         {6, FormatoCampo::Terminador}});
    return d;
}

DescricaoEscritor EscritorSaldoInicial()
{
    DescricaoEscritor d;
    d.caixa = 28;
    ChecaConta(d, u"SALDO INICIAL"_s);
    d.consulta = [](Modulo m) {
        // Each bank account once, with the opening balance of all its
        // details: one closed since still held its money at the opening.
        // The cash accounts of an entity, agency and bank summed into one line.
        const QString tipo = TipoConta(u"W.BALCO_TCE"_s);
        return ConsultaSQL(u" SELECT B.EMPRESA, B.CONTA, B.AGENCIA, B.BANCO, "_s)
            .junta(TiposNoFim(m.Valores))
            .texto(u", B.BALCO, (SELECT SUM(W.SALDOINICIAL) FROM DESCON_DETALHE W WHERE W.CONTA = B.CONTA) AS SALDOINICIAL "
                   u" FROM DESCON B WHERE B.BALCO NOT LIKE '3111%' AND "_s)
            .junta(ContasRegistradas(m.Valores))
            .texto(u" UNION ALL  SELECT B.EMPRESA, CAST('000000000000' AS VARCHAR(12)), B.AGENCIA, B.BANCO, MIN("_s + tipo
                   + u"), MAX("_s + tipo
                   + u"), MIN(B.BALCO), SUM(W.SALDOINICIAL) "
                     u" FROM DESCON B  INNER JOIN DESCON_DETALHE W ON W.CONTA = B.CONTA  WHERE B.BALCO LIKE '3111%' AND "_s)
            .junta(ContasAbertas(m.Valores))
            .texto(u" GROUP BY B.EMPRESA, B.AGENCIA, B.BANCO  ORDER BY 1, 2"_s);
    };
    d.ignora = [](Linha l, Modulo) { return l.vazio(u"SALDOINICIAL"_s); };
    d.campos = CamposSaldo(u"SALDOINICIAL"_s);
    return d;
}

DescricaoEscritor EscritorSaldoMensal()
{
    DescricaoEscritor d;
    d.caixa = 29;
    ChecaConta(d, u"SALDO MENSAL"_s);
    d.consulta = [](Modulo m) {
        const QDate fim = m.Valores.dataFinal();
        // The statement balance of each bank account, then one cash record
        // per entity with accounts in the file: the balances of all its cash
        // accounts summed (zero without cash), under the entity's own
        // managing unit: every cash account, a closed one included, since it
        // may still hold money at the month's end. The cash accounts of no
        // entity are summed together too, not into nothing.
        return ConsultaSQL(u" SELECT B.EMPRESA, 0 AS ORDEM, B.CONTA, B.AGENCIA, B.BANCO, B.BALCO, "_s)
            .junta(TiposNoFim(m.Valores))
            .texto(u",    CAST(COALESCE(A.SALDO,0) AS NUMERIC(15,2)) AS VALOR  FROM CONCILIA("_s)
            .valor(fim)
            .texto(u") A  INNER JOIN DESCON B ON B.CONTA = A.CONTA  WHERE (A.GRUPO = 0) AND (B.BALCO NOT LIKE '3111%') AND "_s)
            .junta(ContasRegistradas(m.Valores))
            .texto(u" UNION ALL  SELECT E.EMPRESA, 1, CAST('0000000000000' AS VARCHAR(13)), '000000', '000', '3111', 1, 1, "
                   u"   (SELECT CAST(COALESCE(SUM(A.SALDO),0) AS NUMERIC(15,2)) FROM CONCILIA("_s)
            .valor(fim)
            .texto(u") A  INNER JOIN DESCON B ON B.CONTA = A.CONTA "
                   u"     WHERE (A.GRUPO = 0) AND (B.BALCO LIKE '3111%') AND B.EMPRESA IS NOT DISTINCT FROM E.EMPRESA)  FROM "
                   u"(SELECT DISTINCT B.EMPRESA FROM DESCON B WHERE "_s)
            .junta(ContasAbertas(m.Valores))
            .texto(u") E  ORDER BY 1, 2, 3"_s);
    };
    // In a unit's run the accounts of no entity make a cash record of their
    // own: without a cash account among them it carries nothing and names
    // no account.
    d.ignora = [](Linha l, Modulo m) {
        return l.inteiro(u"ORDEM"_s) == 1 && DeNenhumaEntidade(l, m) && l.decimal(u"VALOR"_s).isZero();
    };
    d.campos = CamposSaldo(u"VALOR"_s);
    return d;
}
