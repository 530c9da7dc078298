#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QStringList>

#include <functional>

class QWidget;

/// The kinds of control the focus colouring marks.
enum class TEvFocusControl {
    fcEdit = 1 << 0,     ///< line edits, spin boxes and the date edits
    fcMemo = 1 << 1,     ///< plain-text memos
    fcComboBox = 1 << 2,
    fcListBox = 1 << 3,  ///< single-column lists
    fcRichEdit = 1 << 4, ///< rich-text edits
    fcTreeView = 1 << 5, ///< trees with expandable branches
    fcListView = 1 << 6, ///< multi-column lists without branches, icon lists
};
Q_DECLARE_FLAGS(TEvFocusControls, TEvFocusControl)
Q_DECLARE_OPERATORS_FOR_FLAGS(TEvFocusControls)

/// Marks, application-wide, the input control that has the keyboard focus:
/// its background (and, when wished, its font) changes while it holds the
/// focus and comes back when the focus moves on. It listens to the
/// application's focus changes, so the screens need not cooperate. One
/// control is coloured at a time, program-wide. A control whose colour a
/// screen changed while it was coloured keeps the screen's colour.
class TEvFocusColor : public QObject {
    Q_OBJECT
public:
    /// Asked before a control is coloured; setting `change` false leaves it.
    using TEvFocusChangingEvent = std::function<void(TEvFocusColor &sender, QWidget *novo, bool &change)>;

    /// `fonte` is the font given to focused controls (the owner form's).
    explicit TEvFocusColor(QObject *owner, const QFont &fonte = QFont());
    ~TEvFocusColor() override;

    bool ChangeColor() const { return m_changeColor; }
    void setChangeColor(bool valor);
    bool ChangeFont() const { return m_changeFont; }
    void setChangeFont(bool valor);
    QColor Color() const { return m_color; }
    void setColor(const QColor &valor);
    TEvFocusControls Controls() const { return m_controls; }
    void setControls(TEvFocusControls valor);
    QFont Font() const { return m_font; }
    void setFont(const QFont &valor);
    int SkipTag() const { return m_skipTag; }
    void setSkipTag(int valor) { m_skipTag = valor; }
    QStringList SpecialControls() const { return m_specialControls; }
    void setSpecialControls(const QStringList &valor);
    void setOnChangeControl(TEvFocusChangingEvent handler) { m_onChangeControl = std::move(handler); }

    /// Whether the focus colouring would consider `controle` at all.
    bool Elegivel(const QWidget *controle) const;

    /// The control coloured now, program-wide, or none.
    static QWidget *Colorido();

private:
    void focoMudou();
    void restaura();
    bool pedeColoracao(QWidget *controle);
    void colore(QWidget *controle);

    bool m_changeColor = true;
    bool m_changeFont = true;
    QColor m_color;
    TEvFocusControls m_controls = TEvFocusControl::fcEdit | TEvFocusControl::fcMemo | TEvFocusControl::fcComboBox
                                  | TEvFocusControl::fcListBox | TEvFocusControl::fcRichEdit;
    QFont m_font;
    int m_skipTag = 0;
    QStringList m_specialControls;
    TEvFocusChangingEvent m_onChangeControl;
};
