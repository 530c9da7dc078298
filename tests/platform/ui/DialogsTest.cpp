/*
 * Checks the program's message, file and input dialogs as built by the ui layer. Message boxes
 * must turn every carriage-return style of line break into line feeds, show text as plain text,
 * fill in a title when none is given, and answer Enter with the right default button. File dialogs
 * must be the toolkit's own widgets and list sizes and dates in the program's default locale even
 * while the C library runs under the C locale, with columns wide enough for their text. The input
 * dialog must be wide enough for its whole title.
 */
#include "platform/ui/Dialogs.h"

#include "tests/support/LocaleScope.h"

#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <clocale>
#include <gtest/gtest.h>

namespace {

// A message of the error translator: two paragraphs, its breaks carriage returns.
const QString doisParagrafos = QStringLiteral(u"Não é possivel deletar este registro.\rEstá sendo utilizado em "
                                              u"outro(s) cadastro(s).\r\rVerifique e tente novamente...");

TEST(MessageBox, carriageReturnsBreakTheLinesOfTheBox)
{
    const auto box = ui::buildMessageBox(ui::MessageKind::Information, QStringLiteral(u"Atenção"), doisParagrafos,
                                         ui::Buttons::Ok, nullptr);
    // Each \r becomes \n, so the doubled \r between the paragraphs becomes an empty line.
    EXPECT_EQ(box->text(), QStringLiteral(u"Não é possivel deletar este registro.\nEstá sendo utilizado em outro(s) "
                                          u"cadastro(s).\n\nVerifique e tente novamente..."));
    box->show();
    const auto *rotulo = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(rotulo, nullptr);
    // The text lays out as four lines: two for the first paragraph, one blank and the last. So a
    // label shorter than four line spacings would be cutting lines off.
    EXPECT_GE(rotulo->height(), 4 * rotulo->fontMetrics().lineSpacing())
        << "two lines, a blank line and the last line are shown";
}

TEST(MessageBox, everyKindOfBreakBecomesALineFeed)
{
    struct Caso {
        QString texto;
        QString esperado;
    };
    // A \r\n pair is one break, not two, while \r\r is two. So "a\r\rb\r\n\r\nc" ends with two
    // empty lines' worth of \n\n in both places.
    const Caso casos[] = {
        {QStringLiteral("a\rb"), QStringLiteral("a\nb")},
        {QStringLiteral("a\r\nb"), QStringLiteral("a\nb")},
        {QStringLiteral("a\nb"), QStringLiteral("a\nb")},
        {QStringLiteral("a\r\rb\r\n\r\nc"), QStringLiteral("a\n\nb\n\nc")},
        {QStringLiteral("sem quebra"), QStringLiteral("sem quebra")},
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(ui::withLineFeeds(caso.texto), caso.esperado) << caso.texto.toStdString();
}

TEST(MessageBox, aTextWithAngleBracketsStaysPlain)
{
    const QString faixa = QStringLiteral(u"O Valor Informado de: <150%> é Inválido!!\rdeve estar entre  <0>  e  <100%>");
    const auto box = ui::buildMessageBox(ui::MessageKind::Information, QString(), faixa, ui::Buttons::Ok, nullptr);
    // Under automatic text detection "<150%>" and "<0>" could be taken as markup and vanish, so
    // the box is expected to be plain text.
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    // An empty title is replaced by the one for its kind, here the Information title.
    EXPECT_EQ(box->windowTitle(), QStringLiteral(u"Informação"));
    EXPECT_TRUE(box->text().contains(QStringLiteral("<150%>")));
}

// Enter answers a question with its default button: Yes in a plain Yes/No
// box, No where Yes would lose the user's work.
TEST(MessageBox, enterAnswersWithTheDefaultButton)
{
    const std::pair<ui::Buttons, QMessageBox::StandardButton> casos[] = {
        {ui::Buttons::YesNo, QMessageBox::Yes},
        {ui::Buttons::YesNoDefaultNo, QMessageBox::No},
    };
    for (const auto &[botoes, esperado] : casos) {
        const auto box = ui::buildMessageBox(ui::MessageKind::Confirmation, QString(),
                                             QStringLiteral(u"Deseja Realmente Sair sem Salvar as Alterações?"), botoes,
                                             nullptr);
        box->show();
        // The key press is only delivered once the window is exposed, and clickedButton() would
        // otherwise stay null.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
        QTest::keyClick(box.get(), Qt::Key_Return);
        ASSERT_NE(box->clickedButton(), nullptr);
        EXPECT_EQ(box->standardButton(box->clickedButton()), esperado);
        // Both button sets show the same two buttons; only the default differs.
        EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
    }
}

/// The row of `path` in a file dialog's list, once the toolkit has read the file.
QModelIndex linhaDoArquivo(QFileDialog &dialogo, const QString &path, qint64 tamanho)
{
    // Returns an invalid index if the dialog has no proxy model or the proxy's source is not a
    // QFileSystemModel.
    auto *proxy = dialogo.proxyModel();
    auto *arquivos = qobject_cast<QFileSystemModel *>(proxy ? proxy->sourceModel() : nullptr);
    if (!arquivos)
        return {};
    QModelIndex fonte;
    // QFileSystemModel reads folders in the background, so the row may be missing or stale at
    // first. The loop polls until the file is indexed and reports the expected size, and gives up
    // at qWaitFor's default timeout.
    const bool lido = QTest::qWaitFor([&] {
        fonte = arquivos->index(path);
        return fonte.isValid() && arquivos->size(fonte) == tamanho;
    });
    // The views show the proxy, so the source row is mapped back before returning.
    return lido ? proxy->mapFromSource(fonte) : QModelIndex();
}

TEST(FileDialog, listsSizesAndDatesInTheProgramsLocaleUnderTheCLocale)
{
    // Runs the C library under the C locale for the test's duration, so the checks show where the
    // listed text takes its locale from.
    testsupport::LocaleScope c(testsupport::LocaleScope::Kind::C);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); // what the program does at start
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("SAGRES.TXT"));
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(QByteArray(1536, 'x'));
    arquivo.flush();
    const QDateTime quando(QDate(2019, 4, 30), QTime(17, 5));
    ASSERT_TRUE(arquivo.setFileTime(quando, QFileDevice::FileModificationTime));
    arquivo.close();

    for (const bool pastas : {false, true}) {
        const auto dialogo = ui::buildFileDialog(pastas, false, QStringLiteral("Abrir"), pasta.path(), {}, nullptr);
        EXPECT_TRUE(dialogo->testOption(QFileDialog::DontUseNativeDialog)) << "the toolkit's translated dialog";
        if (pastas)
            continue; // a folder picker lists no files
        const QModelIndex linha = linhaDoArquivo(*dialogo, caminho, 1536);
        ASSERT_TRUE(linha.isValid());
        // 1536 bytes is 1.5 KiB, written with the Brazilian decimal comma. Column 1 is the
        // file-system model's size column and column 3 its modification date.
        EXPECT_EQ(linha.siblingAtColumn(1).data().toString(), QStringLiteral("1,5 kB"));
        EXPECT_EQ(linha.siblingAtColumn(3).data().toString(), QStringLiteral("30/04/2019 17:05"));
    }
    // Building the dialogs must not call setlocale. The C library's locale is still "C"
    // afterwards.
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C") << "the C library's locale is not the program's business";
}

TEST(InputDialog, theWholeTitleFitsBesideTheTitleBarsButtons)
{
    const QString titulo = QStringLiteral(u"Gerador de Relatórios");
    const auto caixa = ui::buildInputDialog(titulo, QStringLiteral(u"Nome do Relatório"), QString(), nullptr);
    caixa->show();
    QFont negrito = caixa->font();
    negrito.setBold(true);
    const QFontMetrics medida(negrito);
    EXPECT_EQ(caixa->windowTitle(), titulo);
    // The title is measured in bold. Six font heights leave room for the window icon and three
    // title-bar buttons beside it.
    EXPECT_GE(caixa->width(), medida.horizontalAdvance(titulo) + 6 * medida.height())
        << "the title, the window's icon and its three buttons";
}

// "187 bytes", "Documento de texto" and "13/12/2019 13:59" read whole: the
// size, kind and date columns are as wide as their widest text, and the list
// shows every column without scrolling sideways.
TEST(FileDialog, sizeKindAndDateColumnsShowTheirWholeTexts)
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("201045032019Empenhos.txt"));
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(QByteArray(187, 'x'));
    arquivo.close();

    const auto dialogo = ui::buildFileDialog(false, false, QStringLiteral("Abrir"), pasta.path(), {}, nullptr);
    dialogo->show();
    const QModelIndex linha = linhaDoArquivo(*dialogo, caminho, 187);
    ASSERT_TRUE(linha.isValid());
    auto *lista = dialogo->findChild<QTreeView *>(QStringLiteral("treeView"));
    ASSERT_NE(lista, nullptr);
    QHeaderView *cabecalho = lista->header();
    const auto larguraDoTexto = [&](int coluna) {
        const QString texto = linha.siblingAtColumn(coluna).data().toString();
        return lista->fontMetrics().horizontalAdvance(texto);
    };
    // Column widths settle after layout, so the check polls until columns 1 to 3 (size, kind and
    // date) are each at least as wide as their row's text.
    const bool cabem = QTest::qWaitFor([&] {
        for (int coluna = 1; coluna <= 3; ++coluna)
            if (cabecalho->sectionSize(coluna) < larguraDoTexto(coluna))
                return false;
        return true;
    });
    // Checked again per column after the wait, so a failure names the text that does not fit.
    for (int coluna = 1; coluna <= 3; ++coluna)
        EXPECT_GE(cabecalho->sectionSize(coluna), larguraDoTexto(coluna))
            << linha.siblingAtColumn(coluna).data().toString().toStdString();
    EXPECT_TRUE(cabem);
    // The summed column widths fit in the viewport, so no horizontal scrolling is needed to reach
    // the last column.
    EXPECT_LE(cabecalho->length(), lista->viewport()->width()) << "no column hidden to the right";
    EXPECT_GE(cabecalho->sectionSize(0), larguraDoTexto(0)) << "the file's whole name";
    auto *lugares = dialogo->findChild<QListView *>(QStringLiteral("sidebar"));
    ASSERT_NE(lugares, nullptr);
    // Each entry of the places sidebar must fit its viewport width, so no place name is cut off.
    for (int i = 0; i < lugares->model()->rowCount(); ++i) {
        const QString lugar = lugares->model()->index(i, 0).data().toString();
        EXPECT_GE(lugares->viewport()->width(), lugares->fontMetrics().horizontalAdvance(lugar)) << lugar.toStdString();
    }
}

} // namespace
