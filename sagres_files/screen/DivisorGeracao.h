#pragma once

#include <QSplitter>

/// The generation screen's divider between the pages with the status list
/// and the error log: a vertical splitter whose handle is a band in the
/// title's blue with a grip in its middle, so that it shows where the log
/// can be dragged larger.
class DivisorGeracao : public QSplitter {
    Q_OBJECT
public:
    explicit DivisorGeracao(QWidget *parent = nullptr);

    /// The handle's colour, darker than any face of the screen around it.
    static QColor corAlca();

protected:
    QSplitterHandle *createHandle() override;
};
