#include "sagres_files/writers/TravaNumeracao.h"

#include "platform/fb/Exception.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"
#include "sagres_files/run/TDM_GeraArquivoTXT.h"

#include <array>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString sqlTrava = u"UPDATE OR INSERT INTO CONFIG_KOVA (MODULO, PARAMETRO, VALOR) "
                         "VALUES ('TCEPB', 'NUMERACAO_SAGRES', 'EM USO') MATCHING (MODULO, PARAMETRO)"_s;

const QString chave = u"NUMERACAO"_s;

// What the engine says when another transaction holds the row (lock conflict,
// lock time-out, deadlock, update conflict, a concurrent insert of the key).
bool esperaEsgotada(const fb::Exception &e)
{
    constexpr std::array<ISC_STATUS, 6> codigos{335544345, 335544510, 335544336, 335544451, 335544665, 335544878};
    for (ISC_STATUS c : codigos)
        if (e.hasCode(c))
            return true;
    return false;
}

} // namespace

NumeracaoEmUso::NumeracaoEmUso()
    : std::runtime_error(u"A numeração dos lançamentos deste período está sendo feita por outra estação de trabalho: "
                         "aguarde o término da geração na outra estação e gere os arquivos novamente."_s.toStdString())
{
}

namespace TravaNumeracao {

namespace {

// Tries to write the lock row within `espera` (0: no wait at all); false when
// another run holds it still.
bool tenta(TDM_GeraArquivoTXT &modulo, std::chrono::seconds espera)
{
    fb::TransactionOptions opcoes;
    opcoes.setWait(espera.count() > 0).setLockTimeout(int(espera.count()));
    // Rolled back when the run lets it go. On the program's connection, not
    // the run's: a read the run leaves to a busy server never holds the
    // release, so another workstation's numbering never waits on it.
    fb::Connection &conexao = modulo.ConexaoPrograma();
    auto trava = std::make_shared<fb::Transaction>(conexao, opcoes);
    try {
        fb::Statement::executeOnce(conexao, trava.get(), sqlTrava);
    } catch (const fb::Exception &e) {
        if (esperaEsgotada(e))
            return false;
        throw;
    }
    modulo.ReservasExecucao.insert(chave, trava);
    return true;
}

} // namespace

void Obtem(TDM_GeraArquivoTXT &modulo, std::chrono::seconds espera)
{
    if (modulo.ReservasExecucao.contains(chave) || tenta(modulo, std::chrono::seconds(0)))
        return;
    const QString rotulo = modulo.Tela.lblstatus->texto();
    modulo.ComandoRotulo(u"TEXTO"_s, modulo.Tela.lblstatus, u"AGUARDANDO OUTRA ESTAÇÃO TERMINAR A NUMERAÇÃO"_s);
    modulo.AtualizarTela();
    // A second at a time: a termination signal does not wait for the other
    // workstation.
    const auto prazo = std::chrono::steady_clock::now() + espera;
    while (!tenta(modulo, std::chrono::seconds(1))) {
        modulo.VerificarInterrupcao();
        if (std::chrono::steady_clock::now() >= prazo)
            throw NumeracaoEmUso();
    }
    modulo.ComandoRotulo(u"TEXTO"_s, modulo.Tela.lblstatus, rotulo);
}

} // namespace TravaNumeracao
