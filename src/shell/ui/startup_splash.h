#pragma once

#include <QSplashScreen>

// The window shown while the program starts; its info text names what is being done.
class StartupSplash : public QSplashScreen {
public:
    StartupSplash();
    void setInfoText(const QString& text);

protected:
    void drawContents(QPainter* painter) override;

private:
    QString m_info;
};
