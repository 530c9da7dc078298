// The command words through which the data module reads and drives its
// screen. An unknown word does nothing unless its operation says otherwise.
#include "sagres_files/run/TDM_GeraArquivoTXT.h"

#include "core/helpers/Formatadores.h"

using namespace Qt::Literals::StringLiterals;

// Any word other than TEXTO, ATIVAR or CLICK sets visibility from valor read as a bool, so
// "MOSTRAR" with false hides the control. The result is always an empty QVariant.
QVariant TDM_GeraArquivoTXT::ComandoControle(const QString &Comando, ControleTela *controle, const QVariant &valor)
{
    if (Comando == u"TEXTO"_s)
        controle->defineTexto(valor.toString());
    else if (Comando == u"ATIVAR"_s)
        controle->defineHabilitado(valor.toBool());
    else if (Comando == u"CLICK"_s)
        controle->clica();
    else
        controle->defineVisivel(valor.toBool());
    return {};
}

QVariant TDM_GeraArquivoTXT::ComandoCheck(const QString &Comando, CheckTela *controle, const QVariant &valor)
{
    // PEGA_CHECK returns the marked state. ACAO sets it from valor. Any other word changes
    // nothing.
    if (Comando == u"PEGA_CHECK"_s)
        return controle->marcado();
    if (Comando == u"ACAO"_s)
        controle->defineMarcado(valor.toBool());
    return {};
}

QVariant TDM_GeraArquivoTXT::ComandoCombo(const QString &Comando, ComboTela *controle, const QVariant &valor)
{
    if (Comando == u"INSERIR_ITEM"_s) {
        controle->adicionaItem(valor.toString());
    } else if (Comando == u"INICIAR"_s) {
        controle->limpaItens();
        controle->adicionaItem(u"TODOS"_s);
        controle->defineIndice(0);
    } else if (Comando == u"PEGA_TEXTO"_s) {
        // Only the two read words, PEGA_TEXTO and PEGA_INDEX, return a value. Every other branch
        // falls through to the empty QVariant.
        return controle->texto();
    } else if (Comando == u"PEGA_INDEX"_s) {
        return controle->indice();
    } else if (Comando == u"HABILITAR"_s) {
        controle->defineHabilitado(valor.toBool());
    } else if (Comando == u"MUDA_ITEMINDEX"_s) {
        controle->defineIndice(valor.toInt());
    } else if (Comando == u"FOCO"_s) {
        controle->foca();
    }
    return {};
}

QVariant TDM_GeraArquivoTXT::ComandoData(const QString &Comando, ControleTela *controle, const QVariant &valor)
{
    if (Comando == u"HABILITAR"_s)
        controle->defineHabilitado(valor.toBool());
    return {};
}

// PEGAR_NOME returns the grid's name. SALVAR and LOGFROMFILE pass valor as a string to save or
// load the columns.
QVariant TDM_GeraArquivoTXT::ComandoGrade(const QString &Comando, GradeTela *controle, const QVariant &valor)
{
    if (Comando == u"PEGAR_NOME"_s)
        return controle->nome();
    if (Comando == u"SALVAR"_s)
        controle->salvaColunas(valor.toString());
    else if (Comando == u"LOGFROMFILE"_s)
        controle->carregaColunas(valor.toString());
    return {};
}

QVariant TDM_GeraArquivoTXT::ComandoEdit(const QString &Comando, ControleTela *controle, const QVariant &valor)
{
    // The read text is passed through Apara before it is returned. Any word other than PEGAR_TEXTO
    // or FOCO writes valor as text, so a call with an invalid QVariant sets the empty string.
    if (Comando == u"PEGAR_TEXTO"_s)
        return Apara(controle->texto());
    if (Comando == u"FOCO"_s)
        controle->foca();
    else
        controle->defineTexto(valor.toString());
    return {};
}

QVariant TDM_GeraArquivoTXT::ComandoPainel(const QString &Comando, ControleTela *controle, const QVariant &valor)
{
    if (Comando == u"TEXTO"_s)
        controle->defineTexto(valor.toString());
    return {};
}

QVariant TDM_GeraArquivoTXT::ComandoRotulo(const QString &Comando, ControleTela *controle, const QVariant &valor)
{
    if (Comando == u"TEXTO"_s)
        controle->defineTexto(valor.toString());
    else if (Comando == u"MOSTRAR"_s)
        controle->defineVisivel(valor.toBool());
    return {};
}

// valor is ignored. ADD returns what adicionaLinha gives, which AtualizarStatusArquivo keeps as
// the index of the row it fills in.
QVariant TDM_GeraArquivoTXT::ComandoLista(const QString &Comando, ListaTela *controle, const QVariant &)
{
    if (Comando == u"LIMPAR"_s)
        controle->limpa();
    else if (Comando == u"FOCO"_s)
        controle->foca();
    else if (Comando == u"ADD"_s)
        return controle->adicionaLinha();
    return {};
}

QVariant TDM_GeraArquivoTXT::ComandoMemo(const QString &Comando, MemoTela *controle, const QVariant &valor)
{
    if (Comando == u"ADICIONAR"_s)
        controle->adiciona(valor.toString());
    else if (Comando == u"LIMPAR"_s)
        controle->limpa();
    return {};
}

QVariant TDM_GeraArquivoTXT::ComandoDivisor(const QString &Comando, DivisorTela *controle, const QVariant &valor)
{
    // MOSTRAR takes valor as an integer percentage: moveDivisorErros passes 70 or the stored
    // value, and iniciaExecucao passes 100. Any word other than MOSTRAR or PEGAR_PORCENTAGEM calls
    // fechaPontoQuente.
    if (Comando == u"MOSTRAR"_s)
        controle->definePorcentagem(valor.toInt());
    else if (Comando == u"PEGAR_PORCENTAGEM"_s)
        return controle->porcentagem();
    else
        controle->fechaPontoQuente();
    return {};
}
