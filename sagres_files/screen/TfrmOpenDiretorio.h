#pragma once

#include <QDialog>

class QFileSystemModel;
class QLabel;
class QPushButton;
class QTreeView;

/// "Selecione o Diretório": a tree of the file system's folders in which the
/// user picks the folder the SAGRES files go to, creates a folder below the
/// chosen one or removes an empty one. The status bar always shows the
/// chosen folder with a separator at its end; the buttons act on it. After
/// "Selecionar" the caller reads `DiretorioSelecionado`; "Sair" empties it.
class TfrmOpenDiretorio : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOpenDiretorio(QWidget *parent = nullptr);

    QString DiretorioSelecionado;

    QPushButton *BitNovaPasta = nullptr;
    QPushButton *BitDeletePasta = nullptr;
    QTreeView *RzShellTree1 = nullptr;
    QPushButton *BitOk = nullptr;
    QPushButton *BitCancelar = nullptr;
    QLabel *RzStatusBar1 = nullptr;

    /// Chooses a folder in the tree, as a click would, and opens it in view.
    void escolhe(const QString &pasta);
    /// Starts on `pasta` (the folder the files go to now), or on the user's
    /// home when it names no existing folder.
    void abreEm(const QString &pasta);

    void RzShellTree1Change(const QString &caminho);
    void BitOkClick();
    void BitCancelarClick();
    void BitNovaPastaClick();
    void BitDeletePastaClick();

private:
    /// A folder on the way to the chosen one was read: the rows above it may
    /// have moved it out of view.
    void pastaLida(const QString &caminho);

    QFileSystemModel *m_pastas = nullptr;
    QString m_inicial;
};
