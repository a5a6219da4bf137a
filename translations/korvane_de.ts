<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>StartScreen</name>
    <message>
        <source>KVN 1806</source>
        <translation>KVN 1806</translation>
    </message>
    <message>
        <source>Are you sure you want to quit?</source>
        <translation>Wollen Sie das Spiel wirklich beenden?</translation>
    </message>
    <message>
        <source>The Campaigns of Korvane : 1806</source>
        <translation>Die Feldzüge von Korvane : 1806</translation>
    </message>
    <message>
        <source>Scenario</source>
        <translation>Szenario</translation>
    </message>
    <message>
        <source>Introduction      : Oct 8th to Oct 15th </source>
        <translation>Einführung : 8. bis 15. Oktober</translation>
    </message>
    <message>
        <source>1806 Campaign : Oct 8th to Oct 30th</source>
        <translation>Feldzug 1806 : 8. bis 30. Oktober</translation>
    </message>
    <message>
        <source>Vellmar Plan  : Oct 8th to Oct 30th</source>
        <translation>Vellmar-Plan : 8. bis 30. Oktober</translation>
    </message>
    <message>
        <source>Load an edited game</source>
        <translation>Bearbeitetes Spiel laden</translation>
    </message>
    <message>
        <source>Continue a saved game</source>
        <translation>Gespeichertes Spiel fortsetzen</translation>
    </message>
    <message>
        <source>Players</source>
        <translation>Spieler</translation>
    </message>
    <message>
        <source>Solitaire Game : Prussia</source>
        <translation>Solospiel : Preußen</translation>
    </message>
    <message>
        <source>Solitaire Game : France</source>
        <translation>Solospiel : Frankreich</translation>
    </message>
    <message>
        <source>Networked Game : Prussia</source>
        <translation>Netzwerkspiel : Preußen</translation>
    </message>
    <message>
        <source>Networked Game : France</source>
        <translation>Netzwerkspiel : Frankreich</translation>
    </message>
    <message>
        <source>You command this side; the computer commands the other.</source>
        <translation>Sie führen diese Seite; der Computer führt die andere.</translation>
    </message>
    <message>
        <source>Two players on two machines: you command France and host the game; the other player joins it.</source>
        <translation>Zwei Spieler an zwei Rechnern: Sie führen Frankreich und eröffnen das Spiel; der andere Spieler tritt bei.</translation>
    </message>
    <message>
        <source>Two players on two machines: you command Prussia and join the game France hosts.</source>
        <translation>Zwei Spieler an zwei Rechnern: Sie führen Preußen und treten dem Spiel bei, das Frankreich eröffnet.</translation>
    </message>
    <message>
        <source>Fog of War</source>
        <translation>Nebel des Krieges</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Französisch</translation>
    </message>
    <message>
        <source>Prussian</source>
        <translation>Preußisch</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Voll</translation>
    </message>
    <message>
        <source>Enemy</source>
        <translation>Feind</translation>
    </message>
    <message>
        <source>Minimal</source>
        <translation>Gering</translation>
    </message>
    <message>
        <source>Full: the map and the panels show only what reports have brought to headquarters; reports come in during movement.</source>
        <translation>Voll: Karte und Tafeln zeigen nur, was Meldungen ins Hauptquartier gebracht haben; Meldungen treffen während der Bewegung ein.</translation>
    </message>
    <message>
        <source>Enemy: your own forces are shown as they are; enemy divisions only while your troops can see them.</source>
        <translation>Feind: die eigenen Truppen werden gezeigt, wie sie sind; feindliche Divisionen nur, solange Ihre Truppen sie sehen.</translation>
    </message>
    <message>
        <source>Minimal: every unit of both sides is shown.</source>
        <translation>Gering: jede Einheit beider Seiten wird gezeigt.</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Free Deployment</source>
        <translation>Freie Aufstellung</translation>
    </message>
    <message>
        <source>Russian Intervention</source>
        <translation>Russisches Eingreifen</translation>
    </message>
    <message>
        <source>Kessel Arrives</source>
        <translation>Kessel kommt</translation>
    </message>
    <message>
        <source>Pru. Command Delays</source>
        <translation>Preuß. Befehlsverzug</translation>
    </message>
    <message>
        <source>Better Pru. Command</source>
        <translation>Bessere preuß. Führung</translation>
    </message>
    <message>
        <source>Extended Campaign</source>
        <translation>Verlängerter Feldzug</translation>
    </message>
    <message>
        <source>Place your corps yourself on your own side of the map before the first orders phase.</source>
        <translation>Stellen Sie Ihre Korps vor der ersten Befehlsphase selbst auf Ihrer Seite der Karte auf.</translation>
    </message>
    <message>
        <source>A Russian corps may march in on Prussia&apos;s side some days into the campaign.</source>
        <translation>Ein russisches Korps kann einige Tage nach Beginn des Feldzugs auf preußischer Seite einmarschieren.</translation>
    </message>
    <message>
        <source>The Prussian reserve under Kessel arrives on a random turn instead of staying away.</source>
        <translation>Die preußische Reserve unter Kessel trifft in einem zufälligen Zug ein, statt fernzubleiben.</translation>
    </message>
    <message>
        <source>Prussian messengers ride more slowly: orders take longer to arrive.</source>
        <translation>Preußische Kuriere reiten langsamer: Befehle brauchen länger.</translation>
    </message>
    <message>
        <source>Prussian commanders get better administration and combat ratings.</source>
        <translation>Preußische Befehlshaber erhalten bessere Verwaltungs- und Kampfwerte.</translation>
    </message>
    <message>
        <source>The campaign ends ten days later.</source>
        <translation>Der Feldzug endet zehn Tage später.</translation>
    </message>
    <message>
        <source>Commence</source>
        <translation>Beginnen</translation>
    </message>
    <message>
        <source>No file chosen: pick a scenario or choose a file again.</source>
        <translation>Keine Datei gewählt: wählen Sie ein Szenario oder erneut eine Datei.</translation>
    </message>
    <message>
        <source>Edited game: %1</source>
        <translation>Bearbeitetes Spiel: %1</translation>
    </message>
    <message>
        <source>No saved game chosen: pick a scenario or choose a file again.</source>
        <translation>Kein gespeichertes Spiel gewählt: wählen Sie ein Szenario oder erneut eine Datei.</translation>
    </message>
    <message>
        <source>Saved game: %1. You command %2, as the saved game says.</source>
        <translation>Gespeichertes Spiel: %1. Sie führen %2, wie im gespeicherten Spiel festgelegt.</translation>
    </message>
    <message>
        <source>Prussia</source>
        <translation>Preußen</translation>
    </message>
    <message>
        <source>France</source>
        <translation>Frankreich</translation>
    </message>
    <message>
        <source>Choose a scenario first.</source>
        <translation>Wählen Sie zuerst ein Szenario.</translation>
    </message>
    <message>
        <source>The chosen scenario could not be loaded; choose another.</source>
        <translation>Das gewählte Szenario konnte nicht geladen werden; wählen Sie ein anderes.</translation>
    </message>
</context>
</TS>
