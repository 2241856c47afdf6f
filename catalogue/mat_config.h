#pragma once

#include <QCoreApplication>
#include <QMap>
#include <QPixmap>
#include <QString>
#include <QStringList>

class QComboBox;
class ValDir;

// A colour configuration of the catalogue ("matconfigs"): a named combination of finishes with a
// display name, an optional head configuration standing for its family, an optional group of
// similar configurations and an icon made from one material. LoadAll fills g_matConfigs once
// while the catalogue opens; afterwards the entries are only read.
//
// Texts are kept as the catalogue stores them (Windows-1251 bytes as Latin-1 characters); pass
// them through tvp::CatalogueText to show them. The name is the entry's folder name, real text.
class MatConfig
{
    Q_DECLARE_TR_FUNCTIONS(MatConfig)

public:
    MatConfig() = default;
    // Reads one entry; the icon material must already be registered.
    explicit MatConfig(const ValDir* entry);

    // Fills the registry from the catalogue's "matconfigs" and works out the similar groups.
    // Steps the start-up progress dialog, when there is one, from its current value.
    static void LoadAll(const ValDir* folder);
    // The registered configuration of that exact name, or null after a logged warning. The
    // pointer stays valid for the run.
    static const MatConfig* GetMatConfig(const QString& name);
    // Appends "<Все>" with empty data, then every head configuration in name order with its
    // display name, its name as data and its icon. The box is not cleared.
    static void FillComboBox(QComboBox* box);
    // Every entry into the log, in name order.
    static void LogAll();
    // Empties the registry (tests and tools; the program keeps it for the run).
    static void ClearAll();

    // The display name of the head configuration (own display name for a head), as stored;
    // null when the head is not registered.
    QString GetHeadUserName() const;
    // What a customer reads for a colour code: the display name of its head configuration,
    // decoded; the code itself when it has none (a code means nothing to a customer, but a blank
    // would hide which colour it is).
    static QString ColourName(const QString& code);
    // The configuration's own display name, else ColourName: a list of every configuration must
    // tell apart two that share a head.
    static QString OwnColourName(const QString& code);
    void Log() const;

    const QString& GetName() const { return m_name; }
    const QString& GetUserName() const { return m_userName; }
    const QString& GetSimilarName() const { return m_similarName; }
    // The names of the similar group, own name included, ascending; the own name alone without
    // a group.
    const QStringList& GetSimilars() const { return m_similars; }
    const QString& GetHeadConfig() const { return m_headConfig; }
    const QPixmap& GetPreview() const { return m_preview; }
    bool HasPreview() const { return m_hasPreview; }
    bool IsOk() const { return !m_name.isEmpty(); }
    // A head configuration names no head of its own.
    bool IsHead() const { return m_headConfig.isEmpty(); }

private:
    QString m_name;
    QString m_userName;
    QString m_similarName;
    QStringList m_similars;
    QString m_headConfig;
    QPixmap m_preview;
    bool m_hasPreview = false;
};

// The colour configurations by name, ascending; filled when the catalogue opens.
extern QMap<QString, MatConfig> g_matConfigs;
