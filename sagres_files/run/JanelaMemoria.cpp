#include "sagres_files/run/JanelaMemoria.h"

void JanelaMemoria::processaMensagens()
{
    ++bombeamentos;
    // What the user does is handled once: a pump inside it (the cancel
    // button pumps too) finds nothing new.
    if (!aoProcessarMensagens || m_processando)
        return;
    m_processando = true;
    aoProcessarMensagens();
    m_processando = false;
}

void JanelaMemoria::mostraAguarde(const QString &texto)
{
    const QString legenda = texto.isEmpty() ? QStringLiteral("Aguarde...") : texto;
    aguarde = legenda;
    aguardesMostrados.append(legenda);
    if (aoMostrarAguarde)
        aoMostrarAguarde(legenda);
}

MemoTela *JanelaMemoria::criaVerifica()
{
    verificaCriada = true;
    m_memo.limpa();
    return &m_memo;
}

std::optional<EmpresaEscolhida> JanelaMemoria::pesquisaEmpresa()
{
    ++pesquisas;
    return empresaEscolhida;
}
