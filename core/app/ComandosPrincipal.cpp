/*
 * Holds the main window's fixed command table: five group-bar group names, and one
 * ComandoPrincipal record per button, popup item and separator. Both lists are function-local
 * statics, built on the first call and returned by reference for the rest of the program. Small
 * builder functions fill a record with the defaults of its kind (popup placement, opening style,
 * target screen), so each table entry states only what differs.
 */
#include "core/app/ComandosPrincipal.h"

const std::vector<QString> &GruposPrincipal()
{
    // The order matters: ComandosPrincipal picks each button's group by index into this list, so
    // inserting or moving a group shifts which group those buttons land in.
    static const std::vector<QString> grupos = {
        QStringLiteral("SAGRES - PB"), QStringLiteral("Relacionamentos"), QStringLiteral("Cadastros"),
        QStringLiteral(u"Utilitários"), QStringLiteral("MUNICIPAL"),
    };
    return grupos;
}

namespace {

// Every other builder goes through this one. alvo defaults to empty, as for the Sair button, while
// titulo, aba and the two flags keep their struct defaults.
ComandoPrincipal botao(const QString &controle, const QString &legenda, const QString &dica, const QString &lugar,
                       Abertura abertura, const QString &alvo = {})
{
    ComandoPrincipal c;
    c.controle = controle;
    c.legenda = legenda;
    c.dica = dica;
    c.lugar = lugar;
    c.abertura = abertura;
    c.alvo = alvo;
    return c;
}

ComandoPrincipal separador(const QString &menu)
{
    // A separator has no object name, the caption "-", and its menu as lugar. It falls between the
    // items around it in vector order.
    return botao(QString(), QStringLiteral("-"), QString(), menu, Abertura::Separador);
}

ComandoPrincipal registro(const QString &controle, const QString &legenda, const QString &tela)
{
    // Items of the relations popup have no hint and open modally over a backdrop, with tela as the
    // screen class.
    return botao(controle, legenda, QString(), popRelacionameto, Abertura::ModalComFundo, tela);
}

ComandoPrincipal tabelas(const QString &controle, const QString &legenda, Abertura abertura, const QString &titulo,
                         const QString &aba, bool oculto = false)
{
    // All these items open the same TFM9 screen, and titulo and aba tell them apart. The opening
    // style is passed per item: mnRelacionamento5 opens modal without a backdrop. Only
    // mnRelacionamento5Oculto passes oculto as true.
    ComandoPrincipal c = botao(controle, legenda, QString(), popRelacionameto, abertura, QStringLiteral("TFM9"));
    c.titulo = titulo;
    c.aba = aba;
    c.oculto = oculto;
    return c;
}

ComandoPrincipal utilitario(const QString &controle, const QString &legenda, const QString &tela)
{
    // Items of the utilities popup are built like registro but placed in popUtil.
    return botao(controle, legenda, QString(), popUtil, Abertura::ModalComFundo, tela);
}

ComandoPrincipal comResolucao(ComandoPrincipal c)
{
    // Takes the record by value and returns the changed copy, so it can wrap a builder call
    // inline. Only the spAnexo button uses it.
    c.mostraResolucao = true;
    return c;
}

} // namespace

const std::vector<ComandoPrincipal> &ComandosPrincipal()
{
    // g[0] to g[4] reach all five groups, and each button takes its group by position.
    const auto &g = GruposPrincipal();
    // Buttons come first, in group order. Then come the popRelacionameto items and the popUtil
    // items, each in menu order, with every separator between the items it divides. The Menu
    // buttons (spTabelasSAGRES, spXML) carry their popup's name in alvo, and the Ajuda button
    // carries a help topic. Sair and the separators have no target.
    static const std::vector<ComandoPrincipal> comandos = {
        botao(QStringLiteral("spSAGRES"), QStringLiteral(" Gerar Arquivos          "),
              QStringLiteral("Gerar Arquivos para o SAGRES"), g[0], Abertura::FilhaMDI,
              QStringLiteral("TfrmGeraArquivoTXT")),
        botao(QStringLiteral("spTabelasSAGRES"), QStringLiteral("Relacionamentos SAGRES"), QString(), g[1],
              Abertura::Menu, popRelacionameto),
        botao(QStringLiteral("spOrdenadores"), QStringLiteral("Ordenadores por Unidade"), QString(), g[2],
              Abertura::ModalComFundo, QStringLiteral("TFrmAgPoliticoOrdenador")),
        botao(QStringLiteral("SpeedButton3"), QStringLiteral(u"Código Agrup. Folha"), QString(), g[2],
              Abertura::ModalComFundo, QStringLiteral("TFrmTipoFolha")),
        botao(QStringLiteral("spXML"), QStringLiteral(u" Utilitários SAGRES"), QString(), g[3], Abertura::Menu,
              popUtil),
        comResolucao(botao(QStringLiteral("spAnexo"), QStringLiteral(u" Relatórios                  "),
                           QStringLiteral(u"Impressão dos Anexos"), g[4], Abertura::FilhaMDI,
                           QStringLiteral("TfrmAnexosTCE"))),
        botao(QStringLiteral("SpeedButton2"), QStringLiteral(" Rel.   Adicionais "),
              QStringLiteral(u"Relatórios Adicionais"), g[4], Abertura::ModalComFundo,
              QStringLiteral("TFrmRelatoriosAdicionais")),
        botao(QStringLiteral("BtnConsultaSAGRES"), QStringLiteral("Consulta SAGRES"),
              QStringLiteral(u"Relatórios Adicionais"), g[4], Abertura::Modal, QStringLiteral("TFrmConsultaSagres")),
        botao(QStringLiteral("BitHelp"), QStringLiteral("Arquivo de Help"), QStringLiteral("Abrir Arquivo de Ajuda"),
              painelAjuda, Abertura::Ajuda, QStringLiteral("::/IDH_Topic190.htm")),
        botao(QStringLiteral("SpeedButton1"), QStringLiteral("Sair"), QString(), painelSair, Abertura::Sair),

        registro(QStringLiteral("mnRelacionamento1"),
                 QStringLiteral(u"1 - Relacionamento das Entidades Contábeis (KOVA - SAGRES)"),
                 QStringLiteral("TFSagreEntidade")),
        separador(popRelacionameto),
        registro(QStringLiteral("mnRelacionamento2"),
                 QStringLiteral(u"2 - Relacionamento das Unidades Orçamentárias (KOVA - SAGRES)"),
                 QStringLiteral("TFSagresUnidade")),
        separador(popRelacionameto),
        registro(QStringLiteral("mnRelacionamento3"), QStringLiteral(u"3 - Relacionamento dos Vinculos de Aplicação"),
                 QStringLiteral("TFrmRelacionarFonte")),
        registro(QStringLiteral("mnRelacionamento4"), QStringLiteral("4 - Relacionamento dos SubElementos de Despesa"),
                 QStringLiteral("TFrmRelacionarCATEC")),
        separador(popRelacionameto),
        tabelas(QStringLiteral("mnRelacionamento5Oculto"),
                QStringLiteral(u"5 -(OCULTADO) Relacionamento Receita Orçamentária"), Abertura::ModalComFundo,
                QStringLiteral(u"   Relacionamento da Receita Orçamentária"), QStringLiteral("tabOrcamentaria"), true),
        tabelas(QStringLiteral("mnRelacionamento5"), QStringLiteral(u"5 - Relacionamento das Receitas de Dedução"),
                Abertura::Modal, QStringLiteral(u"   Relacionamento das Receitas de Deduções"),
                QStringLiteral("tabDeducao")),
        separador(popRelacionameto),
        tabelas(QStringLiteral("mnRelacionamento6"), QStringLiteral("6 - Relacionamento Receita Extra"),
                Abertura::ModalComFundo, QStringLiteral("   Relacionamento da Receita Extra"),
                QStringLiteral("tReceita")),
        tabelas(QStringLiteral("mnRelacionamento7"), QStringLiteral("7 - Relacionamento Despesa Extra"),
                Abertura::ModalComFundo, QStringLiteral("   Relacionamento da Despesa Extra"),
                QStringLiteral("tDespesa")),
        separador(popRelacionameto),
        registro(QStringLiteral("mnRelacionamento8"),
                 QStringLiteral(u"8 - Relacionamento Objetivo do Milênio / Programas do PPA"),
                 QStringLiteral("TFrmRelacionarPrograma")),

        utilitario(QStringLiteral("mnUtil1"), QStringLiteral(u"Acertar Informações Gerais para Exportação"),
                   QStringLiteral("TfrmAcerto")),
        separador(popUtil),
        utilitario(QStringLiteral("mnUtil2"), QStringLiteral(u"Configuração das Contas Correntes"),
                   QStringLiteral("TfrmContaCorrentePI")),
        separador(popUtil),
        utilitario(QStringLiteral("mnUtil3"), QStringLiteral("Caminho do Editor de Texto (Bloco de Notas)"),
                   QStringLiteral("TfrmCaminhoNotas")),
        separador(popUtil),
        utilitario(QStringLiteral("mnUtil4"), QStringLiteral("Destravar Registros"),
                   QStringLiteral("TDestravarRegistros")),
    };
    return comandos;
}
