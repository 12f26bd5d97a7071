#pragma once

#include <QString>

#include <array>
#include <cstdint>

// Every setting that survives a restart, grouped by the section it is stored in. Field names
// follow the stored keys; the records of the enclosure modules keep their own names.
struct INIGehaeuseDesigner {
    QString Pfad; // directory of enclosure files
    QString boxhoch = QStringLiteral("100");
    QString boxtief = QStringLiteral("30");
    QString boxbreit = QStringLiteral("20");
    QString boxholzcm = QStringLiteral("2.2"); // panel thickness in cm
    QString boxholztyp;
    int ImageColor = 0xFF0000;
    float PrintFaktor = 4.0f;
    int Intervall3D = 100; // ms
    std::array<QString, 8> Recent; // the last enclosure files opened or saved, newest first
};

struct INIVolumenberechnung {
    QString q = QStringLiteral("0,707");
    QString volkorprozent = QStringLiteral("20");
    bool volkorset = true;
    QString kanalrund = QStringLiteral("10");
    QString kanalbreite = QStringLiteral("10");
    QString kanalhoehe = QStringLiteral("10");
    QString Rg = QStringLiteral("1");
    bool Simu_Yauto = true;
    bool Simu_PortRes = false;
    int iAirSpeed = 20; // m/s
    int Seite = 0;      // the calculator's page at the end of the last run
};

struct AppConfig {
    QString path; // ProgramDir as stored

    struct System {
        std::array<QString, 10> Spkey;
        int CloudSync = 1;
        QString MessSoftware;
        int Drucker = 0;
        QString User;
        QString UserId;
        QString Build;
        std::array<int, 8> FormL{};
        std::array<int, 8> FormT{};
        int xyx = 80, xyy = 5, xyw = 800, xyh = 500;
        QString Waehrung = QStringLiteral("EUR");
    } system;

    struct Web {
        QString speakerFiles;
        QString home;
    } web;

    struct Datenbank {
        QString Bildpfad;
        QString Gehpfad;
        QString PdfPfad;
        QString Datei = QStringLiteral("lsp_db.db");
        bool DruckeFoto = true;
        bool DruckePreis = true;
    } datenbank;

    struct BauteilDB {
        QString Datei = QStringLiteral("bauteil_db.db");
        QString Bildpfad;
    } bauteilDB;

    struct Projekt {
        QString Messdaten;
        int Wege = 2;
        QString Pfad;
        int Farbe = 0xFF0000;
        std::array<QString, 8> Recent; // the last project files opened or saved, newest first
    } projekt;

    INIGehaeuseDesigner gehaeuse;

    INIVolumenberechnung volumen;
    std::uint16_t C = 343; // speed of sound, m/s
    float CD = 0.8f;       // reduction factor of the transmission line
    float VF = 0.15f;      // vortex factor of the transmission line, m

    struct FWEditor {
        QString Pfad;
        int Farbe = 0;
        std::uint8_t Digit0 = 2, Digit1 = 2, Digit10 = 1, Digit100 = 0;
        std::uint8_t Suchtiefe = 3;
        std::uint8_t SuchgenauigkeitProzent = 5;
        float LSchwelle = 3.3f;  // mH, air-core below, ferrite-core from here
        float CSchwelle = 15.0f; // µF, film below, electrolytic from here
        int LmOhm = 0;
        bool RealizerSave = false;
        bool RealizerReplace = false;
        bool SimuYAuto = true;
        std::array<QString, 8> Recent; // the last crossover files opened or saved, newest first
    } fwEditor;

    struct EQ {
        int DCX2496In1 = 7;
        int DCX2496In2 = 8;
    } eq;

    // Derived at start-up, not stored.
    QString ProgramDir;
    QString databaseDir;
    bool driverDatabasePresent = false;
    bool articleDatabasePresent = false;
    QString PreviousDriverDatabase;
    QString PreviousArticleDatabase;
    bool InternetAvailable = false;
};
