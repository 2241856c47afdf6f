#pragma once

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QStringList>

class QPushButton;
class QTextEdit;

// One tip of the tips file: its lines (the number word taken out) and its number. A tip far
// longer than a page can show keeps only its first lines, and is marked cut.
struct Tip
{
    QStringList lines;
    int number = 0;
    bool cut = false;
};

// The tips file "tips_c.txt" in Windows-1251: tips end at lines beginning with "----"; a line's
// first word "@@N" sets the tip's number; the end of the file is one more, empty line.
QList<Tip> ParseTips(const QByteArray& bytes);

// The tips viewer: one tip at a time, with the unread (older, not yet seen) and the fresh
// (added at the end of a newer file) tips counted and remembered in group "tips".
class TipsDialog : public QDialog
{
    Q_OBJECT

public:
    // Modal over its parent when run; the window manager keeps it above that window.
    explicit TipsDialog(QWidget* parent = nullptr);
    ~TipsDialog() override;

    int GetTipCount() const { return int(m_tips.size()); }
    bool HasFreshTips() const;
    void ShowFirstTip();
    void ShowTip(int index);
    // Asks the program to offer the tips at its next start.
    static void EnableTips();

    // For tests and the developer tool.
    int ReadId() const { return m_readId; }
    int FreshId() const { return m_freshId; }
    int Current() const { return m_current; }
    QPushButton* PrevButton() const { return m_prevButton; }
    QPushButton* NextButton() const { return m_nextButton; }
    QTextEdit* View() const { return m_view; }
    // The page of a tip as the view gets it. A tip whose mark-up tvp::CheckMarkup refuses is
    // shown as text, at most MaxTipTextLength characters of it.
    static constexpr int MaxTipTextLength = 64 * 1024;
    static QString TipHtml(const Tip& tip);

private slots:
    void on_prevButton_clicked();
    void on_nextButton_clicked();
    void on_closeButton_clicked();

private:
    void ReadState();
    void SaveState();
    void LoadTips();
    void UpdateButtons();
    void RenderTip();

    int m_readId = -2;
    int m_current = -1;
    int m_freshId = -1;
    QList<Tip> m_tips;
    QTextEdit* m_view = nullptr;
    QPushButton* m_prevButton = nullptr;
    QPushButton* m_nextButton = nullptr;
    QPushButton* m_closeButton = nullptr;
    QString m_prevText;
    QString m_nextText;
};
