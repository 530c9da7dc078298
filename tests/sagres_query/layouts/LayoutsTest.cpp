/*
 * Checks the layout store and its helpers: conversion between date-times and stored day numbers,
 * file-name cleanup, the name prompt, and reading layout files and bytes. It also covers the
 * TDM_Relatorio module's listing, inclusion, change, rename, copy, delete and default marks over
 * RB_RELATORIOS. Module cases clear one form's rows, insert rows by hand through grava with known
 * keys, then call the module and compare Itens() or the stored layout bytes. File cases build a
 * definition, save it and check that LeLayout either returns it unchanged or throws ErroLayout
 * naming the file and the reason.
 */
#include "core/db/Tdm.h"
#include "platform/report/DefinitionJson.h"
#include "sagres_query/kinds/TipoListagem.h"
#include "sagres_query/layouts/ArquivoLayout.h"
#include "sagres_query/layouts/ErroLayout.h"
#include "sagres_query/layouts/NomesLayout.h"
#include "sagres_query/layouts/TDM_Relatorio.h"
#include "sagres_query/report/RelatorioListagem.h"
#include "tests/sagres_query/support/ComBancoDemo.h"
#include "tests/support/ScriptedInteraction.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A form name used only by these cases, so clearing its rows touches no other form.
const QString formulario = u"TFRMTESTE_LAYOUTS"_s;
const QString componente = u"RELATORIO"_s;

report::Definition listagem()
{
    // Definition of the listing kind at index 7, the source of valid field names and of a
    // well-formed layout.
    return RelatorioListagem::Definicao(TiposListagem().at(7));
}

/// The demo installation with the database module open, and the layouts of
/// one listing emptied before each case.
class RepositorioLayoutsTest : public testsupport::ComBancoDemo {
protected:
    void SetUp() override
    {
        // The bound parameter limits the delete to this form's rows before each case.
        executa(u"DELETE FROM RB_RELATORIOS WHERE FORMULARIO = ?"_s, {fb::Value(formulario)});
        // Points the module at the form and component in lower case; grava re-fills with the
        // stored upper-case names after each insert.
        modulo.PreencheRelatorios(formulario.toLower(), componente.toLower());
    }
    /// A stored row as the product keeps them: its own key, day number and mark.
    void grava(int codigo, const QString &nome, double dia, const QString &padrao = u"N"_s, bool protegido = false)
    {
        // LAYOUT holds the name's bytes, so Layout(codigo) tells same-name rows apart; protegido
        // writes a value into the last column, which is otherwise left null.
        executa(u"INSERT INTO RB_RELATORIOS (PASTA, CODIGO, NOME, TIPO, MODIFICADO, LAYOUT, FORMULARIO, PADRAO, "
                u"COMPONENTE, CHAVE_CORVANTI) VALUES (0, ?, ?, 1, ?, ?, ?, ?, ?, ?)"_s,
                {fb::Value(codigo), fb::Value(nome), fb::Value(dia), fb::Value(nome.toUtf8()), fb::Value(formulario),
                 fb::Value(padrao), fb::Value(componente), protegido ? fb::Value(7) : fb::Value()});
        // Re-fills so that Itens() includes the row just inserted.
        modulo.PreencheRelatorios(formulario, componente);
    }
    QStringList nomes()
    {
        QStringList lista;
        for (const ItemRelatorio &item : modulo.Itens())
            lista << u"%1:%2:%3"_s.arg(item.nome).arg(item.codigo).arg(item.padrao);
        return lista;
    }

    TDM_Relatorio modulo{dm->Conexao, dm->TransacaoBanco};
};

} // namespace

TEST(NomesLayoutTest, creationTimeConvertsBothWaysAndShowsDayMonthYearHourMinutes)
{
    const QDateTime meioDia(QDate(2019, 1, 1), QTime(12, 0));
    // Day numbers count from 30/12/1899, with the fraction giving the time: 01/01/2019 is day
    // 43466 and noon adds 0.5.
    EXPECT_DOUBLE_EQ(DiaDaDataHora(meioDia), 43466.5);
    EXPECT_EQ(DataHoraDoDia(43466.5), meioDia);
    // 0.75 of a day is 18 hours, and day 0 formats as the start date itself.
    EXPECT_EQ(FormataModificado(43466.75), u"01/01/2019 18:00"_s);
    EXPECT_EQ(FormataModificado(0), u"30/12/1899 00:00"_s);
    const QDateTime qualquer(QDate(2024, 2, 29), QTime(23, 59, 30));
    // A leap day with seconds must survive the round trip unchanged.
    EXPECT_EQ(DataHoraDoDia(DiaDaDataHora(qualquer)), qualquer);
}

TEST(NomesLayoutTest, symbolsAreStrippedForTheProposedFileName)
{
    // '/', '(' and ')' are removed, so "Empenhos 01/2019 (novo)" becomes "Empenhos 012019 novo";
    // the extension is added separately.
    EXPECT_EQ(RetiraSimbolos(u"Empenhos 01/2019 (novo)"_s) + u".RTM"_s, u"Empenhos 012019 novo.RTM"_s);
    // Punctuation, brackets, the acute accent and the bar go, while letters including ç, the space
    // and the underscore stay.
    EXPECT_EQ(RetiraSimbolos(u"a,b.c:d/e*f-g\u00B4h\"i(j)k[l]m{n}o|p q_ç"_s), u"abcdefghijklmnop q_ç"_s);
}

TEST(NomesLayoutTest, namePromptAsksAgainOnBlankAndTreatsCancelAndTheSentinelAlike)
{
    struct Caso {
        std::vector<std::optional<QString>> respostas;
        bool umaVez;
        std::optional<QString> nome;
        int avisos;
    };
    // Without umaVez a blank answer warns and asks again, and cancel and the sentinel both return
    // no name. With umaVez a blank answer warns once and returns an empty string. The spaces
    // around a valid name are kept.
    const std::vector<Caso> casos = {
        {{u"  "_s, u""_s, u"Novo"_s}, false, u"Novo"_s, 2},
        {{u" "_s, std::nullopt}, false, std::nullopt, 1},
        {{std::nullopt}, false, std::nullopt, 0},
        {{u"####Kgulucpod$$$$"_s}, false, std::nullopt, 0},
        {{u" "_s, u"Outro"_s}, true, u""_s, 1},
        {{u" Com espaços "_s}, true, u" Com espaços "_s, 0},
    };
    for (const Caso &caso : casos) {
        // A fresh interaction for each case keeps the warning count per case.
        testsupport::ScriptedInteraction interacao;
        interacao.inputs.assign(caso.respostas.begin(), caso.respostas.end());
        EXPECT_EQ(PerguntaNomeRelatorio(nullptr, caso.umaVez), caso.nome);
        ASSERT_EQ(int(interacao.messages.size()), caso.avisos);
        for (const auto &aviso : interacao.messages)
            EXPECT_EQ(aviso.text, u"Nome de Relatório Inválido"_s);
    }
}

TEST_F(RepositorioLayoutsTest, listIsInNameOrderWithTheStoredTimeAndMark)
{
    // Inserted out of name order: Azul must still come first, though written second.
    grava(901, u"Verde"_s, 43466.5, u"S"_s);
    grava(902, u"Azul"_s, 43831.25);
    const std::vector<ItemRelatorio> itens = modulo.Itens();
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_EQ(itens[0].nome, u"Azul"_s);
    // 43831.25 is 365 days after 01/01/2019 plus a quarter day, so it shows as 01/01/2020 06:00.
    EXPECT_EQ(itens[0].dataHora, u"01/01/2020 06:00"_s);
    EXPECT_EQ(itens[1].dataHora, u"01/01/2019 12:00"_s);
    EXPECT_EQ(itens[1].padrao, u"S"_s);
}

TEST_F(RepositorioLayoutsTest, demoLayoutsOfTheReversalsListingAreReadable)
{
    // Reads the rows the demo database already holds for that form, not the cleared test form.
    modulo.PreencheRelatorios(u"TFrmSAGRES_Estornos"_s, componente);
    const std::vector<ItemRelatorio> itens = modulo.Itens();
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_TRUE(itens[1].protegido);
    EXPECT_EQ(itens[0].padrao, u"S"_s);
    for (const ItemRelatorio &item : itens)
        EXPECT_NO_THROW(LeLayout(modulo.Layout(item.codigo), CamposDoLayout(listagem()), item.nome)) << item.nome.toStdString();
}

TEST_F(RepositorioLayoutsTest, includeGetsItsKeyFromTheGeneratorAndTheCreationTime)
{
    modulo.VerificaGerador();
    // The shown time has minute resolution, so the lower bound is a minute early: a row written at
    // 10:00:45 shows 10:00, which is still after 09:59:45.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-60);
    ASSERT_TRUE(modulo.Inclui(u"Meu layout"_s, "{}"));
    // The same name twice is accepted; the generator gives each row its own key.
    ASSERT_TRUE(modulo.Inclui(u"Meu layout"_s, "{}"));
    const std::vector<ItemRelatorio> itens = modulo.Itens();
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_GT(itens[0].codigo, 0);
    EXPECT_NE(itens[0].codigo, itens[1].codigo);
    EXPECT_EQ(itens[0].padrao, u"N"_s);
    EXPECT_GE(QDateTime::fromString(itens[0].dataHora, u"dd/MM/yyyy HH:mm"_s), antes);
    // cdsItem still holds the last included row, which carries type 1 and this form and component.
    EXPECT_EQ(modulo.cdsItem.fieldByName(u"TIPO"_s).asInteger(), 1);
    EXPECT_EQ(modulo.cdsItem.fieldByName(u"FORMULARIO"_s).asString(), formulario);
    EXPECT_EQ(modulo.cdsItem.fieldByName(u"COMPONENTE"_s).asString(), componente);
}

TEST_F(RepositorioLayoutsTest, sameNameRowsAreDeletedAndChangedByTheirKey)
{
    grava(911, u"Gêmeo"_s, 43466.5);
    grava(912, u"Gêmeo"_s, 43466.5);
    // A change by key 912 leaves its twin 911 with its original bytes.
    ASSERT_TRUE(modulo.Altera(912, "novo"));
    EXPECT_EQ(modulo.Layout(911), QByteArray("Gêmeo"));
    EXPECT_EQ(modulo.Layout(912), QByteArray("novo"));
    // The row listed at index 1 still shows 12:00, the day number both rows were stored with.
    EXPECT_EQ(modulo.Itens()[1].dataHora, u"01/01/2019 12:00"_s);
    ASSERT_TRUE(modulo.Exclui(912));
    EXPECT_EQ(nomes(), QStringList{u"Gêmeo:911:N"_s});
}

TEST_F(RepositorioLayoutsTest, protectedRowsAreRefusedButCanBeCopiedAndTheCopyAltered)
{
    grava(921, u"Do fabricante"_s, 43466.5, u"N"_s, true);
    // A protected row cannot be changed, deleted or renamed; each attempt throws ErroLayout
    // instead of returning false.
    EXPECT_THROW(modulo.Altera(921, "x"), ErroLayout);
    EXPECT_THROW(modulo.Exclui(921), ErroLayout);
    EXPECT_THROW(modulo.Renomeia(921, u"Outro"_s), ErroLayout);
    // The copy gets the source's layout bytes but no protection, so it can then be changed and
    // renamed.
    ASSERT_TRUE(modulo.Copia(921, u"Minha cópia"_s));
    const std::vector<ItemRelatorio> itens = modulo.Itens();
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_EQ(itens[0].nome, u"Do fabricante"_s);
    EXPECT_TRUE(itens[0].protegido);
    EXPECT_FALSE(itens[1].protegido);
    EXPECT_EQ(modulo.Layout(itens[1].codigo), QByteArray("Do fabricante"));
    EXPECT_TRUE(modulo.Altera(itens[1].codigo, "alterado"));
    EXPECT_TRUE(modulo.Renomeia(itens[1].codigo, u"Renomeada"_s));
    EXPECT_EQ(modulo.Itens()[1].nome, u"Renomeada"_s);
}

TEST_F(RepositorioLayoutsTest, defaultMarksAccumulateAndRestoreClearsThemAll)
{
    grava(931, u"A"_s, 1);
    grava(932, u"B"_s, 1);
    grava(933, u"C"_s, 1, u"S"_s, true);
    // Marking a second row keeps the first mark, so all three rows end up marked S.
    ASSERT_TRUE(modulo.MarcaPadrao(931));
    ASSERT_TRUE(modulo.MarcaPadrao(932));
    EXPECT_EQ(nomes(), (QStringList{u"A:931:S"_s, u"B:932:S"_s, u"C:933:S"_s}));
    // Restoring clears every mark, the protected row's too.
    ASSERT_TRUE(modulo.RestauraOriginal());
    EXPECT_EQ(nomes(), (QStringList{u"A:931:N"_s, u"B:932:N"_s, u"C:933:N"_s}));
}

TEST_F(RepositorioLayoutsTest, aNameOverTheColumnWidthIsRefusedAndNothingIsWritten)
{
    grava(941, u"Fica"_s, 1);
    // 61 characters are refused with one warning naming the limit of 60, and a 70-character rename
    // fails too, while exactly 60 is stored.
    EXPECT_FALSE(modulo.Inclui(QString(61, u'X'), "{}"));
    ASSERT_EQ(interacao.messages.size(), 1u);
    EXPECT_TRUE(interacao.lastText().contains(u"limite é 60"_s)) << interacao.lastText().toStdString();
    EXPECT_FALSE(modulo.Renomeia(941, QString(70, u'Y')));
    EXPECT_TRUE(modulo.Inclui(QString(60, u'Z'), "{}"));
    EXPECT_EQ(nomes(), (QStringList{u"Fica:941:N"_s, QString(60, u'Z') + u":%1:N"_s.arg(modulo.Itens()[1].codigo)}));
    // The refusals leave no pending change behind in cdsItem.
    EXPECT_EQ(modulo.cdsItem.changeCount(), 0);
}

TEST_F(RepositorioLayoutsTest, aRefusedWriteRollsBackAndShowsTheTranslatedError)
{
    grava(951, u"Primeiro"_s, 1);
    // Posts a row into cdsItem with key 951, which the table already holds, so the next write to
    // the database fails.
    modulo.cdsItem.append();
    modulo.cdsItem.fieldByName(u"CODIGO"_s).setAsInteger(951); // a key the table already holds
    modulo.cdsItem.fieldByName(u"NOME"_s).setAsString(u"Duplicado"_s);
    modulo.cdsItem.fieldByName(u"FORMULARIO"_s).setAsString(formulario);
    modulo.cdsItem.fieldByName(u"COMPONENTE"_s).setAsString(componente);
    modulo.cdsItem.post();
    // The failed write is rolled back: a warning is shown and neither the duplicate nor "Segundo"
    // is stored.
    EXPECT_FALSE(modulo.Inclui(u"Segundo"_s, "{}"));
    EXPECT_FALSE(interacao.messages.empty());
    EXPECT_EQ(nomes(), QStringList{u"Primeiro:951:N"_s});
}

TEST_F(RepositorioLayoutsTest, aTableWithoutItsKeyTriggerIsReportedAtStart)
{
    // With the trigger that fills the key inactive, the check throws; the trigger is switched back
    // on so later cases can include rows.
    executa(u"ALTER TRIGGER RB_RELATORIOS_BI INACTIVE"_s);
    EXPECT_THROW(modulo.VerificaGerador(), ErroLayout);
    executa(u"ALTER TRIGGER RB_RELATORIOS_BI ACTIVE"_s);
    EXPECT_NO_THROW(modulo.VerificaGerador());
}

namespace {

QByteArray figura()
{
    // A small red PNG gives the image element real picture bytes.
    QImage imagem(4, 4, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "PNG");
    return png;
}

} // namespace

TEST(ArquivoLayoutTest, savedLayoutLoadsAndSavesToTheSameBytes)
{
    report::Definition definicao = listagem();
    report::Element imagem;
    imagem.kind = report::ElementKind::Image;
    imagem.name = u"Brasao"_s;
    imagem.image = figura();
    // Adds the image to the title band so the round trip carries picture bytes as well.
    definicao.body.title.elements.push_back(imagem);
    const QByteArray bytes = report::DefinitionJson::save(definicao);
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(u"Estornos.RTM"_s);
    GravaArquivoLayout(caminho, bytes);
    const QByteArray lidos = LeArquivoLayout(caminho);
    const report::Definition relido = LeLayout(lidos, CamposDoLayout(listagem()), u"Estornos.RTM"_s);
    // Saving the re-read definition must give exactly the bytes that were written.
    EXPECT_EQ(report::DefinitionJson::save(relido), bytes);
}

TEST(ArquivoLayoutTest, malformedLayoutsAreRefusedSayingWhereAndWhy)
{
    const QByteArray bom = report::DefinitionJson::save(listagem());
    const QSet<QString> campos = CamposDoLayout(listagem());
    // Builds a listing definition with one extra detail element and returns its saved bytes.
    auto comElemento = [&](report::Element e) {
        report::Definition d = listagem();
        d.body.detail.elements.push_back(std::move(e));
        return report::DefinitionJson::save(d);
    };
    report::Element campoEstranho;
    campoEstranho.kind = report::ElementKind::Field;
    campoEstranho.name = u"Intruso"_s;
    campoEstranho.field = u"SENHA"_s;
    report::Element sub;
    sub.kind = report::ElementKind::SubReport;
    sub.name = u"Aninhado"_s;
    report::Element imagemFalsa;
    imagemFalsa.kind = report::ElementKind::Image;
    imagemFalsa.name = u"Falsa"_s;
    // Bytes that are not a picture, which the reader must refuse for an image element.
    imagemFalsa.image = "MZ\x90\x00 not a picture";
    QByteArray versao = bom;
    // Replacing the saved version 1 with 9 gives a version the reader does not support.
    versao.replace("\"version\": 1", "\"version\": 9");
    QByteArray tipo = comElemento(campoEstranho);
    // Turns the unknown-field element's kind into one the reader does not know.
    tipo.replace("\"kind\": \"field\"", "\"kind\": \"script\"");
    // Each case pairs bytes with a text the error must contain: the file name for truncation, the
    // bad version, the unknown kind, "gerador antigo" for both legacy forms, the size limit, the
    // foreign field, or the element's name.
    const struct {
        const char *caso;
        QByteArray bytes;
        QString motivo;
    } casos[] = {
        {"truncated", bom.left(bom.size() / 2), u"Estornos.RTM"_s},
        {"wrong version", versao, u"9"_s},
        {"unknown component", tipo, u"script"_s},
        {"legacy binary stream", QByteArray("TPF0\x0bTppReport\x08ppReport1"), u"gerador antigo"_s},
        {"legacy text stream", QByteArray("object ppReport1: TppReport\r\n"), u"gerador antigo"_s},
        {"oversize", QByteArray(TamanhoMaximoLayout + 1, ' '), u"limite"_s},
        {"unknown field", comElemento(campoEstranho), u"SENHA"_s},
        {"nested report", comElemento(sub), u"Aninhado"_s},
        {"fake picture", comElemento(imagemFalsa), u"Falsa"_s},
    };
    for (const auto &caso : casos) {
        try {
            // Any case that parses fails the test, and every refusal must start with the file name
            // and contain the case's reason.
            LeLayout(caso.bytes, campos, u"Estornos.RTM"_s);
            ADD_FAILURE() << caso.caso << " was accepted";
        } catch (const ErroLayout &erro) {
            EXPECT_TRUE(erro.mensagem().startsWith(u"Estornos.RTM"_s)) << caso.caso << ": " << erro.what();
            EXPECT_TRUE(erro.mensagem().contains(caso.motivo)) << caso.caso << ": " << erro.what();
        }
    }
}
