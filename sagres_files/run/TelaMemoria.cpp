/*
 * Keeps every control of the generation screen in memory as ControleMemoria objects, so the data
 * module can run and be inspected without widgets. The constructor names each control, gives all
 * of them the same focus callback, which writes the control's name into `foco`, fills the month
 * list and sets the starting enabled and visible states. tela() then hands out raw pointers to
 * these members as a TTela record, and liga() wires the action buttons to the data module. Copying
 * is deleted because the record points into this object, so the record must not outlive it.
 */
#include "sagres_files/run/TelaMemoria.h"

#include "sagres_files/run/TDM_GeraArquivoTXT.h"
#include "sagres_files/run/TiposArquivo.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

// m_focaliza is declared before the controls, so it is built before they receive it; moving its
// declaration below theirs would hand them a function that is not yet constructed.
TelaMemoria::TelaMemoria()
    : m_focaliza([this](const QString &nome) { foco = nome; }),
      cboMesSAGRES(u"cboMesSAGRES"_s, m_focaliza), checkdiario(u"CHECKDIARIO"_s, m_focaliza),
      data(u"DATA"_s, m_focaliza), edempresa(u"edEmpresa"_s, m_focaliza), btnentidade(u"btnEntidade"_s, m_focaliza),
      lblnome(u"lblNome"_s, m_focaliza), edunidade(u"edUnidade"_s, m_focaliza),
      edcaminho(u"edCaminho"_s, m_focaliza), chconsolidado(u"chConsolidado"_s, m_focaliza),
      chvalidar(u"chValidar"_s, m_focaliza), btnselecionaarq(u"btnselecionaarq"_s, m_focaliza),
      lblstatus(u"lblStatus"_s, m_focaliza), DBGridLog(u"DBGridLog"_s, m_focaliza),
      btngeraarq(u"btnGeraArq"_s, m_focaliza), btnvisualizar(u"btnVisualizar"_s, m_focaliza),
      bitparar(u"BitParar"_s, m_focaliza), btnMarcar(u"btnMarcar"_s, m_focaliza),
      BtnDesmarcar(u"BtnDesmarcar"_s, m_focaliza), RzSplitter1(u"RzSplitter1"_s, m_focaliza),
      BtnFecharSelecao(u"BtnFecharSelecao"_s, m_focaliza), pTitulo(u"pTitulo"_s, m_focaliza),
      lststatus(u"lstStatus"_s, m_focaliza), gparte(u"GParte"_s, m_focaliza), gtodos(u"GTodos"_s, m_focaliza)
{
    // The boxes are named "Ch0" to "Ch42" and kept behind unique_ptr, so each box keeps its
    // address as the vector grows and the pointers handed out by tela() stay valid.
    for (int k = 0; k < TTela::quantidadeArquivos; ++k)
        ch.push_back(std::make_unique<ControleMemoria>(u"Ch"_s + QString::number(k), m_focaliza));
    // The items go in the order of MesesSAGRES, so combo index 0 is the budget entry and index n
    // is month n.
    for (const QString &mes : MesesSAGRES())
        cboMesSAGRES.adicionaItem(mes);
    // This is the state the data module finds before its first call: the date edit is disabled,
    // the preview button is hidden, the consolidated box is disabled and the validate box is
    // hidden.
    data.defineHabilitado(false);
    btnvisualizar.defineVisivel(false);
    chconsolidado.defineHabilitado(false);
    chvalidar.defineVisivel(false);
    // These two buttons only switch the recorded page and call nothing on the module, so liga()
    // leaves them as they are.
    btnselecionaarq.aoClicar = [this] { aba = u"Selecionar"_s; };
    BtnFecharSelecao.aoClicar = [this] { aba = u"Gerar"_s; };
}

// Each call builds a fresh record; its pointers stay valid only as long as this TelaMemoria lives.
TTela TelaMemoria::tela()
{
    TTela t;
    t.cboMesSAGRES = &cboMesSAGRES;
    t.checkdiario = &checkdiario;
    t.data = &data;
    t.edempresa = &edempresa;
    t.btnentidade = &btnentidade;
    t.lblnome = &lblnome;
    t.edunidade = &edunidade;
    t.edcaminho = &edcaminho;
    t.chconsolidado = &chconsolidado;
    t.chvalidar = &chvalidar;
    t.btnselecionaarq = &btnselecionaarq;
    t.lblstatus = &lblstatus;
    t.dbgridlog = &DBGridLog;
    t.btngeraarq = &btngeraarq;
    t.btnvisualizar = &btnvisualizar;
    t.bitparar = &bitparar;
    t.btnMarcar = &btnMarcar;
    t.BtnDesmarcar = &BtnDesmarcar;
    t.RzSplitter1 = &RzSplitter1;
    t.BtnFecharSelecao = &BtnFecharSelecao;
    t.pTitulo = &pTitulo;
    for (int k = 0; k < TTela::quantidadeArquivos; ++k)
        t.ch[k] = ch[k].get();
    t.lststatus = &lststatus;
    t.gparte = &gparte;
    t.gtodos = &gtodos;
    t.janela = &janela;
    return t;
}

void TelaMemoria::liga(TDM_GeraArquivoTXT &modulo)
{
    // The module is captured by reference, so it must outlive every click made after this call.
    // Each later call replaces the earlier wiring.
    btnentidade.aoClicar = [&modulo] { modulo._Procurar_Entidade(); };
    btnMarcar.aoClicar = [&modulo] { modulo._Marcar_todos(); };
    BtnDesmarcar.aoClicar = [&modulo] { modulo._CHECKBOX(2); };
    btngeraarq.aoClicar = [&modulo] { modulo._Gerar(); };
    btnvisualizar.aoClicar = [&modulo] { modulo._Imprimir(); };
    bitparar.aoClicar = [&modulo] { modulo._Cancelar(); };
}

std::vector<int> TelaMemoria::marcadas() const
{
    // The result lists the ticked boxes in ascending order; with boxes 3 and 11 ticked it is {3,
    // 11}, and with none ticked it is empty.
    std::vector<int> resultado;
    for (int k = 0; k < int(ch.size()); ++k)
        if (ch[k]->marcado())
            resultado.push_back(k);
    return resultado;
}

void TelaMemoria::marca(const std::vector<int> &caixas)
{
    // A box not in `caixas` is unticked, so an empty list clears every box. Duplicates and numbers
    // outside 0 to 42 have no effect.
    for (int k = 0; k < int(ch.size()); ++k)
        ch[k]->defineMarcado(std::find(caixas.begin(), caixas.end(), k) != caixas.end());
}
