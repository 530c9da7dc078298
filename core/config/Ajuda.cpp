/*
 * Finds the help file beside the executable, matching its name case-insensitively, and asks the
 * current interaction layer to open it at the given topic. A missing file gives a warning box at
 * once; when the file exists but cannot be opened, the callback shows the warning instead.
 */
#include "core/config/Ajuda.h"

#include "core/config/Configuracao.h"
#include "platform/ui/Interaction.h"

#include <QFileInfo>

void AbreAjuda(const QString &topico)
{
    const QString arquivo = localizaArquivo(PastaExecutavel(), QStringLiteral("KOVA9.chm"));
    auto &interacao = ui::Interaction::current();
    if (QFileInfo(arquivo).isFile()) {
        // The callback captures nothing and fetches the current interaction again when it runs,
        // since it is called later, only when no program could open the file.
        interacao.openDocument(arquivo, topico, [] {
            ui::Interaction::current().message(
                ui::MessageKind::Warning, QStringLiteral("Arquivo de Ajuda"),
                QStringLiteral(u"Não foi possível abrir o Arquivo de Ajuda (KOVA9.chm): nenhum programa deste "
                               u"computador abre arquivos desse tipo. Instale um leitor de arquivos .chm e tente "
                               u"novamente."));
        });
        return;
    }
    interacao.message(ui::MessageKind::Warning, QStringLiteral("Arquivo de Ajuda"),
                      QStringLiteral(u"O Arquivo de Ajuda do KOVA 8.0 (KOVA9.chm), \r\nNão foi Encontrado, Faça uma "
                                     u"Atualização do Item \"Arquivo de Ajuda do KOVA 8.0\"."));
}
