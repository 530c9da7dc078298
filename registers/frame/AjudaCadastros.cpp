/*
 * Maps each register screen to its help-file topic and opens that topic. It also gives the fixed
 * text that the court pick lists show, since they have no topic.
 */
#include "registers/frame/AjudaCadastros.h"

#include "core/config/Ajuda.h"

QString TopicoAjuda(TopicoCadastro tela)
{
    // The switch covers every enumerator, so the empty string after it is reached only by a value
    // outside the enumeration.
    switch (tela) {
    case TopicoCadastro::Entidade: return QStringLiteral("::/IDH_Topic200.htm");
    case TopicoCadastro::FonteRecurso: return QStringLiteral("::/IDH_Topic210.htm");
    case TopicoCadastro::RelacaoReceitaOrcamentaria: return QStringLiteral("::/IDH_Topic810.htm");
    case TopicoCadastro::RelacaoReceitaExtra: return QStringLiteral("::/IDH_Topic820.htm");
    case TopicoCadastro::RelacaoDespesaExtra: return QStringLiteral("::/IDH_Topic830.htm");
    case TopicoCadastro::ReferenciaContasBancarias: return QStringLiteral("::/IDH_Topic1790.htm");
    case TopicoCadastro::MesReferencia: return QStringLiteral("::/IDH_Topic1800.htm");
    }
    return {};
}

void AbreAjudaCadastro(TopicoCadastro tela)
{
    AbreAjuda(TopicoAjuda(tela));
}

QString TextoAjudaListas()
{
    return QStringLiteral("Atulize o Arquivo XML, faça o Download do Módulo:\n\nArquivos Auxiliares (Tabdef)\n\n"
                          "Instale o Aplicativo ");
}
