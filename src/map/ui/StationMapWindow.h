#pragma once

#include "i18n/Languages.h"
#include "map/StationMapTexts.h"

#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class StationMapView;

// The station map as a window of its own (not modal, so it can sit on a second screen): the map, a status line
// naming the contact under the mouse, and the band filter of a contest of several bands. Its size and place are
// kept in "map.ini" beside the program (never in the log's settings copy) whenever it is hidden or closed, and
// taken again when it opens; a map open when the program ended is opened again at the next start. It never
// takes the keys from the main window.
class StationMapWindow : public QWidget
{
    Q_OBJECT
public:
    explicit StationMapWindow(const QString& programFolder, QWidget* parent = nullptr);

    StationMapView& view() { return *m_view; }
    QLabel& statusLine() { return *m_status; }
    // The worked-squares layer's switch (kept in map.ini).
    QCheckBox& squaresLayer() { return *m_squaresLayer; }
    // The band filter of a contest of several bands: "All bands" or one band (hidden for one band).
    QComboBox& bandFilter() { return *m_bandFilter; }
    // The filter offers the scene's bands (after its contacts were set), the band chosen kept while the
    // contest holds it.
    void showBands();
    void applyLanguage(Language language);

    // Shows the window where it was last, or raises it when it is open.
    void showAndRaise();
    QString settingsPath() const { return m_settingsPath; }
    // The map was open when the program last ended (not closed by the operator).
    static bool wasOpenAtClose(const QString& programFolder);

protected:
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void restorePlace();
    void savePlace() const;
    void rememberOpen(bool open) const;
    void hovered(const QString& text);
    void showSquaresLayer(bool shown);
    void filterChosen(int index);

    QString m_settingsPath;
    StationMapTexts m_texts;
    StationMapView* m_view = nullptr;
    QLabel* m_status = nullptr;
    QCheckBox* m_squaresLayer = nullptr;
    QComboBox* m_bandFilter = nullptr;
    QStringList m_filterBands; // the bands the filter offers
    bool m_placed = false;
};

inline constexpr const char* kStationMapSettingsFile = "map.ini";
