<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>TAbout</name>
    <message>
        <source>Über KovarinToCSV</source>
        <translation>About KovarinToCSV</translation>
    </message>
    <message>
        <source>KovarinToCSV konvertiert Kovarin-Backup Daten in ein CSV-Format</source>
        <translation>KovarinToCSV converts Kovarin backup data into a CSV format</translation>
    </message>
    <message>
        <source>Version 1.04 (03.12.2000)</source>
        <translation>Version 1.04 (12/03/2000)</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Kopf</source>
        <translation>Header</translation>
    </message>
    <message>
        <source>Daten</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Wochenarbeitszeit</source>
        <translation>Weekly working time</translation>
    </message>
    <message>
        <source>Startdatum</source>
        <translation>Start date</translation>
    </message>
    <message>
        <source>Urlaubstage</source>
        <translation>Vacation days</translation>
    </message>
    <message>
        <source>Länge der Mittagspause</source>
        <translation>Lunch break length</translation>
    </message>
    <message>
        <source>normaler Beginn</source>
        <translation>Normal start time</translation>
    </message>
    <message>
        <source>normales Ende</source>
        <translation>Normal end time</translation>
    </message>
    <message>
        <source>Arbeitstage</source>
        <translation>Working days</translation>
    </message>
    <message>
        <source>Sonntag</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <source>Montag</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>Dienstag</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>Mittwoch</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>Donnerstag</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>Freitag</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>Samstag</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>&apos;Unbezahlte&apos; Überstunden</source>
        <translation>&apos;Unpaid&apos; overtime</translation>
    </message>
    <message>
        <source>Keine Warnung</source>
        <translation>Suppress warnings</translation>
    </message>
    <message>
        <source>Einheitengröße</source>
        <translation>Unit size</translation>
    </message>
    <message>
        <source>Datum</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Startzeit</source>
        <translation>Start time</translation>
    </message>
    <message>
        <source>Endzeit</source>
        <translation>End time</translation>
    </message>
    <message>
        <source>Mittagspause inbegriffen</source>
        <translation>Lunch break included</translation>
    </message>
    <message>
        <source>Bezahlte Stunden</source>
        <translation>Billable hours</translation>
    </message>
    <message>
        <source>Eintragstyp</source>
        <translation>Record type</translation>
    </message>
    <message>
        <source>Projekt</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>Notiz</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Kurzname</source>
        <translation>Short name</translation>
    </message>
    <message>
        <source>Langname</source>
        <translation>Long name</translation>
    </message>
    <message>
        <source>Beschreibung</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Statistik erwünscht</source>
        <translation>Statistics wanted</translation>
    </message>
    <message>
        <source>Planzeit</source>
        <translation>Planned time</translation>
    </message>
    <message>
        <source>Währung</source>
        <translation>Currency</translation>
    </message>
    <message>
        <source>Projektende</source>
        <translation>Project end</translation>
    </message>
    <message>
        <source>Startkosten</source>
        <translation>Fixed start costs</translation>
    </message>
    <message>
        <source>Fixkosten Arbeitstag</source>
        <translation>Fixed workday costs</translation>
    </message>
    <message>
        <source>Fixkosten pro Tag</source>
        <translation>Fixed costs per day</translation>
    </message>
    <message>
        <source>Fixkosten pro Eintrag</source>
        <translation>Fixed costs per record</translation>
    </message>
    <message>
        <source>Var. Kosten pro Einheit</source>
        <translation>Var. costs per unit</translation>
    </message>
    <message>
        <source>Seperat berechnen</source>
        <translation>Calculate separately</translation>
    </message>
    <message>
        <source>Größe Einheit</source>
        <translation>Unit size</translation>
    </message>
    <message>
        <source>Hauptschirm</source>
        <translation>Main</translation>
    </message>
    <message>
        <source>Export-Optionen</source>
        <translation>Export options</translation>
    </message>
    <message>
        <source>Verträge</source>
        <translation>Contracts</translation>
    </message>
    <message>
        <source>Einträge</source>
        <translation>Entries</translation>
    </message>
    <message>
        <source>Projekte</source>
        <translation>Projects</translation>
    </message>
    <message>
        <source>Verträge 1</source>
        <translation>Contracts 1</translation>
    </message>
    <message>
        <source>Verträge 2</source>
        <translation>Contracts 2</translation>
    </message>
    <message>
        <source>Projekte 1</source>
        <translation>Projects 1</translation>
    </message>
    <message>
        <source>Projekte 2</source>
        <translation>Projects 2</translation>
    </message>
    <message>
        <source>all files (*.*)</source>
        <translation>all files (*.*)</translation>
    </message>
    <message>
        <source>palm databases (*.pdb)</source>
        <translation>palm databases (*.pdb)</translation>
    </message>
    <message>
        <source>plain text (*.txt)</source>
        <translation>plain text (*.txt)</translation>
    </message>
    <message>
        <source>comma seperated files (*.csv)</source>
        <translation>comma seperated files (*.csv)</translation>
    </message>
    <message>
        <source>Excel-Arbeitsmappe (*.xlsx)</source>
        <translation>Excel workbook (*.xlsx)</translation>
    </message>
    <message>
        <source>Statistik</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Dateigröße:</source>
        <translation>File size:</translation>
    </message>
    <message>
        <source>Datum der 1. Generierung:</source>
        <translation>Date of creation:</translation>
    </message>
    <message>
        <source>Datum letztes Backup:</source>
        <translation>Date of last backup:</translation>
    </message>
    <message>
        <source>Anzahl Einträge:</source>
        <translation>Number of entries:</translation>
    </message>
    <message>
        <source>Datum letzte Änderung:</source>
        <translation>Date of last change:</translation>
    </message>
    <message>
        <source>Startadresse 1. Eintrag:</source>
        <translation>Offset of first entry:</translation>
    </message>
    <message>
        <source>Dateinamen:</source>
        <translation>File names:</translation>
    </message>
    <message>
        <source>Quelle</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Ziel</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Über</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Konvertiere</source>
        <translation>Convert</translation>
    </message>
    <message>
        <source>Ende</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Arbeitszeiten</source>
        <translation>Working times</translation>
    </message>
    <message>
        <source>Exportgruppen</source>
        <translation>Export groups</translation>
    </message>
</context>
<context>
    <name>TShowContract</name>
    <message>
        <source>Sonntag</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <source>Montag</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>Dienstag</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>Mittwoch</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>Donnerstag</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>Freitag</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>Samstag</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>nie</source>
        <translation>never</translation>
    </message>
    <message>
        <source>Montagsende</source>
        <translation>end of month</translation>
    </message>
    <message>
        <source>Jahresende</source>
        <translation>end of year</translation>
    </message>
    <message>
        <source>Monatsanfang</source>
        <translation>start of month</translation>
    </message>
    <message>
        <source>Jahresanfang</source>
        <translation>start of year</translation>
    </message>
    <message>
        <source>Vertrag - Details</source>
        <translation>Contract - Details</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Tägliche Arbeitszeiten</source>
        <translation>Daily working times</translation>
    </message>
    <message>
        <source>Normale Arbeitszeit</source>
        <translation>Normal working time</translation>
    </message>
    <message>
        <source>Startzeit:</source>
        <translation>Start time:</translation>
    </message>
    <message>
        <source>Endzeit:</source>
        <translation>End time:</translation>
    </message>
    <message>
        <source>Start- und Grenzwerte</source>
        <translation>Start values and limits</translation>
    </message>
    <message>
        <source>Urlaubstage zu Beginn:</source>
        <translation>Vacation days at start:</translation>
    </message>
    <message>
        <source>Überstunden zu Beginn:</source>
        <translation>Overtime at start:</translation>
    </message>
    <message>
        <source>Überstunden zählen ab:</source>
        <translation>Overtime counts from:</translation>
    </message>
    <message>
        <source>Überstd. kappen:</source>
        <translation>Cap overtime:</translation>
    </message>
    <message>
        <source>nach</source>
        <translation>after</translation>
    </message>
    <message>
        <source>Std</source>
        <translation>hrs</translation>
    </message>
    <message>
        <source>Urlaub kappen:</source>
        <translation>Cap vacation:</translation>
    </message>
    <message>
        <source>Tagen</source>
        <translation>days</translation>
    </message>
    <message>
        <source>Allgemeine Einstellungen</source>
        <translation>General settings</translation>
    </message>
    <message>
        <source>Mittagspause:</source>
        <translation>Lunch break:</translation>
    </message>
    <message>
        <source>Urlaubstage:</source>
        <translation>Vacation days:</translation>
    </message>
    <message>
        <source>Einheitengröße (in Min):</source>
        <translation>Unit size (in min):</translation>
    </message>
    <message>
        <source>Warnungen für fehlende Einträge unterdrücken</source>
        <translation>Suppress warnings for missing entries</translation>
    </message>
</context>
<context>
    <name>TShowProject</name>
    <message>
        <source>Projekt - Details</source>
        <translation>Project - Details</translation>
    </message>
    <message>
        <source>Fixkosten</source>
        <translation>Fixed costs</translation>
    </message>
    <message>
        <source>Startkosten:</source>
        <translation>Start costs:</translation>
    </message>
    <message>
        <source>pro Tag:</source>
        <translation>per day:</translation>
    </message>
    <message>
        <source>pro Arbeitstag:</source>
        <translation>per working day:</translation>
    </message>
    <message>
        <source>pro Eintrag:</source>
        <translation>per record:</translation>
    </message>
    <message>
        <source>Variable Kosten</source>
        <translation>Variable costs</translation>
    </message>
    <message>
        <source>Kosten pro Einheit:</source>
        <translation>Costs per unit:</translation>
    </message>
    <message>
        <source>Einheitengröße:</source>
        <translation>Unit size:</translation>
    </message>
    <message>
        <source>1 Min</source>
        <translation>1 min</translation>
    </message>
    <message>
        <source>2 Min</source>
        <translation>2 min</translation>
    </message>
    <message>
        <source>3 Min</source>
        <translation>3 min</translation>
    </message>
    <message>
        <source>4 Min</source>
        <translation>4 min</translation>
    </message>
    <message>
        <source>5 Min</source>
        <translation>5 min</translation>
    </message>
    <message>
        <source>6 Min</source>
        <translation>6 min</translation>
    </message>
    <message>
        <source>10 Min</source>
        <translation>10 min</translation>
    </message>
    <message>
        <source>12 Min</source>
        <translation>12 min</translation>
    </message>
    <message>
        <source>15 Min</source>
        <translation>15 min</translation>
    </message>
    <message>
        <source>20 Min</source>
        <translation>20 min</translation>
    </message>
    <message>
        <source>30 Min</source>
        <translation>30 min</translation>
    </message>
    <message>
        <source>1 Stunde</source>
        <translation>1 hour</translation>
    </message>
    <message>
        <source>Variable Kosten seperat berechnen</source>
        <translation>Calculate variable costs separately</translation>
    </message>
    <message>
        <source>Allgemeine Einstellungen</source>
        <translation>General settings</translation>
    </message>
    <message>
        <source>Kurzname:</source>
        <translation>Short name:</translation>
    </message>
    <message>
        <source>Langname:</source>
        <translation>Long name:</translation>
    </message>
    <message>
        <source>Währung:</source>
        <translation>Currency:</translation>
    </message>
    <message>
        <source>Projektende:</source>
        <translation>Project end:</translation>
    </message>
    <message>
        <source>letzte Projektarbeit</source>
        <translation>last projectwork</translation>
    </message>
    <message>
        <source>aktuelles Datum</source>
        <translation>current date</translation>
    </message>
    <message>
        <source>Datum wählen</source>
        <translation>select date</translation>
    </message>
    <message>
        <source>geplante Zeit:</source>
        <translation>Planned time:</translation>
    </message>
    <message>
        <source>Statistik für dieses Projekt anzeigen</source>
        <translation>Show statistics for this project</translation>
    </message>
    <message>
        <source>Beschreibung</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Abbruch</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TShowRecord</name>
    <message>
        <source>Eintrag - Details</source>
        <translation>Entry - Details</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>Start:</translation>
    </message>
    <message>
        <source>Ende:</source>
        <translation>End:</translation>
    </message>
    <message>
        <source>Mittagspause</source>
        <translation>Lunch break</translation>
    </message>
    <message>
        <source>Länge:</source>
        <translation>Length:</translation>
    </message>
    <message>
        <source>Bezahlt</source>
        <translation>Billable</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Projekt</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>Notiz</source>
        <translation>Note</translation>
    </message>
</context>
</TS>
