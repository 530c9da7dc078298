/*
 * Checks the help lookups for register screens: TopicoAjuda maps each TopicoCadastro value to its
 * help-file topic path, and TextoAjudaListas returns the fixed text the lists show about
 * installing the auxiliary tables.
 */
#include "registers/frame/AjudaCadastros.h"

#include <gtest/gtest.h>

TEST(AjudaCadastros, theHelpTopicOfEachScreen)
{
    // Each pair is a screen and the exact topic string TopicoAjuda must return for it, so a new
    // screen needs a new row here.
    const std::pair<TopicoCadastro, const char *> tabela[] = {
        {TopicoCadastro::Entidade, "::/IDH_Topic200.htm"},
        {TopicoCadastro::FonteRecurso, "::/IDH_Topic210.htm"},
        {TopicoCadastro::RelacaoReceitaOrcamentaria, "::/IDH_Topic810.htm"},
        {TopicoCadastro::RelacaoReceitaExtra, "::/IDH_Topic820.htm"},
        {TopicoCadastro::RelacaoDespesaExtra, "::/IDH_Topic830.htm"},
        {TopicoCadastro::ReferenciaContasBancarias, "::/IDH_Topic1790.htm"},
        {TopicoCadastro::MesReferencia, "::/IDH_Topic1800.htm"},
    };
    for (const auto &[tela, topico] : tabela)
        EXPECT_EQ(TopicoAjuda(tela).toStdString(), topico);
}

TEST(AjudaCadastros, theListsTellHowToInstallTheTables)
{
    EXPECT_EQ(TextoAjudaListas(), u"Atulize o Arquivo XML, faça o Download do Módulo:\n\nArquivos Auxiliares (Tabdef)\n\n"
                                  u"Instale o Aplicativo "_qs);
}
