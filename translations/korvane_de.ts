<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Artwork</name>
    <message>
        <source>The picture %1 is damaged: %2 cannot be read as a picture.</source>
        <translation>Das Bild %1 ist beschädigt: %2 kann nicht als Bild gelesen werden.</translation>
    </message>
    <message>
        <source>The picture %1 was not found. Looked in: %2.</source>
        <translation>Das Bild %1 wurde nicht gefunden. Gesucht in: %2.</translation>
    </message>
    <message>
        <source>no folder</source>
        <translation>keinem Ordner</translation>
    </message>
</context>
<context>
    <name>BattlePanels</name>
    <message>
        <source>France</source>
        <translation>Frankreich</translation>
    </message>
    <message>
        <source>Prussia</source>
        <translation>Preußen</translation>
    </message>
    <message>
        <source>Both sides withdrew from %1,%2.</source>
        <translation>Beide Seiten zogen sich von %1,%2 zurück.</translation>
    </message>
    <message>
        <source>%1 won the battle at %2,%3.</source>
        <translation>%1 gewann die Schlacht bei %2,%3.</translation>
    </message>
    <message>
        <source>No decision at %1,%2.</source>
        <translation>Keine Entscheidung bei %1,%2.</translation>
    </message>
    <message>
        <source> Losses: France %1, Prussia %2.</source>
        <translation> Verluste: Frankreich %1, Preußen %2.</translation>
    </message>
</context>
<context>
    <name>BattleScreenPanel</name>
    <message>
        <source>Select Intensity</source>
        <translation>Stärke wählen</translation>
    </message>
    <message>
        <source>Resolve Round</source>
        <translation>Runde auswerten</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Withdraw</source>
        <translation>Abziehen</translation>
    </message>
    <message>
        <source>Pinning Attack/ Hold</source>
        <translation>Binden/ Halten</translation>
    </message>
    <message>
        <source>Pitched/Attack</source>
        <translation>Offene Feldschlacht</translation>
    </message>
    <message>
        <source>Cavalry Charge</source>
        <translation>Kavallerieattacke</translation>
    </message>
    <message>
        <source>Choose how hard to fight. Both sides choose; the choices are compared and one strategy prevails for the round.</source>
        <translation>Wählen Sie, wie hart gekämpft wird. Beide Seiten wählen; die Wahl wird verglichen und eine Strategie setzt sich für die Runde durch.</translation>
    </message>
    <message>
        <source>Fire the round: each division&apos;s fire is shown in turn.</source>
        <translation>Die Runde feuern: das Feuer jeder Division wird der Reihe nach gezeigt.</translation>
    </message>
    <message>
        <source>End the battle: losses are applied and the beaten side falls back.</source>
        <translation>Die Schlacht beenden: die Verluste werden angerechnet und die geschlagene Seite weicht zurück.</translation>
    </message>
    <message>
        <source> %1 falls back to %2.</source>
        <translation> %1 weicht nach %2 zurück.</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Stärke</translation>
    </message>
    <message>
        <source>Losses</source>
        <translation>Verluste</translation>
    </message>
    <message>
        <source>%1 chose %2, %3 chose %4: the choices were compared and %5 prevails for this round.</source>
        <translation>%1 wählte %2, %3 wählte %4: die Wahl wurde verglichen und %5 setzt sich in dieser Runde durch.</translation>
    </message>
    <message>
        <source>Result: </source>
        <translation>Ergebnis: </translation>
    </message>
</context>
<context>
    <name>CavalryBattlePanel</name>
    <message>
        <source>Cavalry Battle</source>
        <translation>Reitergefecht</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>ChatWindow</name>
    <message>
        <source>Chat</source>
        <translation>Chat</translation>
    </message>
    <message>
        <source>Send Message</source>
        <translation>Nachricht senden</translation>
    </message>
</context>
<context>
    <name>CommandPanels</name>
    <message>
        <source>Admin</source>
        <translation>Verwaltung</translation>
    </message>
    <message>
        <source>LOC Operating</source>
        <translation>Nachschublinie</translation>
    </message>
    <message>
        <source>Replacements</source>
        <translation>Ersatz</translation>
    </message>
    <message>
        <source>Hospital</source>
        <translation>Lazarett</translation>
    </message>
    <message>
        <source>Opns Center</source>
        <translation>Operationsbasis</translation>
    </message>
    <message>
        <source>Set Objective</source>
        <translation>Ziel setzen</translation>
    </message>
    <message>
        <source>Supply Train</source>
        <translation>Nachschubzug</translation>
    </message>
    <message>
        <source>Attach To Corps</source>
        <translation>Korps zuteilen</translation>
    </message>
    <message>
        <source>Setup Hospital</source>
        <translation>Lazarett errichten</translation>
    </message>
    <message>
        <source>Burn Depot</source>
        <translation>Depot verbrennen</translation>
    </message>
    <message>
        <source>Set Line of Comm Head</source>
        <translation>Nachschubkopf setzen</translation>
    </message>
    <message>
        <source>Depot</source>
        <translation>Depot</translation>
    </message>
    <message>
        <source>Supply</source>
        <translation>Vorrat</translation>
    </message>
    <message>
        <source>Fatigue</source>
        <translation>Erschöpfung</translation>
    </message>
    <message>
        <source>Morale</source>
        <translation>Moral</translation>
    </message>
    <message>
        <source>Inf</source>
        <translation>Inf</translation>
    </message>
    <message>
        <source>Cav</source>
        <translation>Kav</translation>
    </message>
    <message>
        <source>Arty</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Führung</translation>
    </message>
    <message>
        <source>Stragglers</source>
        <translation>Versprengte</translation>
    </message>
    <message>
        <source>Wounded</source>
        <translation>Verwundete</translation>
    </message>
    <message>
        <source>Stance</source>
        <translation>Haltung</translation>
    </message>
    <message>
        <source>To the Guns</source>
        <translation>Zum Feuer</translation>
    </message>
    <message>
        <source>Objective</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <source>Retreat</source>
        <translation>Rückzug</translation>
    </message>
    <message>
        <source>Set Retreat Point</source>
        <translation>Rückzugspunkt</translation>
    </message>
    <message>
        <source>Fallback</source>
        <translation>Zurückweichen</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Halten</translation>
    </message>
    <message>
        <source>Engage </source>
        <translation>Angreifen</translation>
    </message>
    <message>
        <source>Urgency</source>
        <translation>Dringlichkeit</translation>
    </message>
    <message>
        <source>Send Orders</source>
        <translation>Befehle senden</translation>
    </message>
    <message>
        <source>Change Deployment</source>
        <translation>Aufstellung ändern</translation>
    </message>
    <message>
        <source>Quality :</source>
        <translation>Qualität :</translation>
    </message>
    <message>
        <source>Fatigue :</source>
        <translation>Erschöpfung :</translation>
    </message>
    <message>
        <source>Supply :</source>
        <translation>Vorrat :</translation>
    </message>
    <message>
        <source>Morale :</source>
        <translation>Moral :</translation>
    </message>
    <message>
        <source>Stance :</source>
        <translation>Haltung :</translation>
    </message>
    <message>
        <source>Detach</source>
        <translation>Abkommandieren</translation>
    </message>
    <message>
        <source>Transfer to Other HQ</source>
        <translation>Anderem HQ unterstellen</translation>
    </message>
    <message>
        <source>Show March Route</source>
        <translation>Marschweg zeigen</translation>
    </message>
    <message>
        <source>Defend</source>
        <translation>Verteidigen</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Abschirmen</translation>
    </message>
</context>
<context>
    <name>DispatchLogWindow</name>
    <message>
        <source>Dispatch log</source>
        <translation>Depeschenbuch</translation>
    </message>
    <message>
        <source>Announcements to the log only, without a box</source>
        <translation>Bekanntmachungen nur ins Buch, ohne Fenster</translation>
    </message>
    <message>
        <source>Messages that only inform you are written here and not shown in a box. Questions and the battle screen still stop the game.</source>
        <translation>Nachrichten, die nur informieren, werden hier eingetragen und nicht in einem Fenster gezeigt. Fragen und die Schlachtanzeige halten das Spiel weiterhin an.</translation>
    </message>
</context>
<context>
    <name>Dispatches</name>
    <message>
        <source>then to </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>to </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>to the guns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>retreat on </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(no change)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 pulses on the road</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>addressee gone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>arrived, waiting to be taken in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>in about %1 hours</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FindDialog</name>
    <message>
        <source>Select formation to center map on</source>
        <translation>Verband wählen, auf den die Karte zentriert wird</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>GameParaDialog</name>
    <message>
        <source>Game Settings</source>
        <translation>Spieleinstellungen</translation>
    </message>
    <message>
        <source>Players</source>
        <translation>Spieler</translation>
    </message>
    <message>
        <source>Solitaire Game</source>
        <translation>Solospiel</translation>
    </message>
    <message>
        <source>You are Prussia</source>
        <translation>Sie sind Preußen</translation>
    </message>
    <message>
        <source>You are France</source>
        <translation>Sie sind Frankreich</translation>
    </message>
    <message>
        <source>Networked Game</source>
        <translation>Netzwerkspiel</translation>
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
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Set Speed</source>
        <translation>Geschwindigkeit</translation>
    </message>
    <message>
        <source>Autosave</source>
        <translation>Autom. sichern</translation>
    </message>
    <message>
        <source>Scrolling</source>
        <translation>Randrollen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>HQAttachDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>&lt;h2&gt;How to play&lt;/h2&gt;&lt;h3&gt;The day&lt;/h3&gt;&lt;p&gt;Each day has four periods: Morning, Mid Day, Afternoon and Night. You give orders in the orders phase; &lt;i&gt;End Orders&lt;/i&gt; runs the movement until the next afternoon, or earlier after &lt;i&gt;Request Orders&lt;/i&gt;.&lt;/p&gt;&lt;h3&gt;Orders and messengers&lt;/h3&gt;&lt;p&gt;Click one of your corps headquarters. &lt;i&gt;Set Objective&lt;/i&gt; and a click on the map set where it marches (right-click cancels the pick); &lt;i&gt;Set Retreat Point&lt;/i&gt; and a click on a town where it falls back if beaten. Choose a stance: &lt;i&gt;Fallback&lt;/i&gt;, &lt;i&gt;Hold&lt;/i&gt; or &lt;i&gt;Engage&lt;/i&gt;. &lt;i&gt;Send Orders&lt;/i&gt; shows the order and the messenger&apos;s travel time: &lt;i&gt;Send/Replace&lt;/i&gt; replaces the corps&apos; present orders, &lt;i&gt;Send/Additional&lt;/i&gt; adds the objective after them, &lt;i&gt;Abort Orders&lt;/i&gt; or Esc keeps the messenger at home.&lt;/p&gt;&lt;p&gt;An order acts only when its messenger arrives and the commander takes it in; a poor administrator may take a while. Two orders to one corps both ride: whichever arrives last stands. The corps panel and the &lt;i&gt;Orders&lt;/i&gt; window (O) show the orders still on the road.&lt;/p&gt;&lt;p&gt;Corps pass your orders on to their divisions. A division given its own order (&lt;i&gt;Detach&lt;/i&gt;) leaves its corps&apos; command until a corps order names it again.&lt;/p&gt;&lt;h3&gt;Fog of war&lt;/h3&gt;&lt;p&gt;&lt;i&gt;Minimal&lt;/i&gt;: you see everything. &lt;i&gt;Enemy&lt;/i&gt;: you see your own forces, and the enemy only where your troops see him. &lt;i&gt;Full&lt;/i&gt;: you see only what reports have brought to headquarters; they arrive during movement and open in the reports viewer.&lt;/p&gt;&lt;h3&gt;Supply&lt;/h3&gt;&lt;p&gt;Corps draw supplies from depots (towns holding supplies) within reach, from wagons beside them, or forage. Your army headquarters forms supply trains (&lt;i&gt;Supply Train&lt;/i&gt;) from its centre of operations to towns and corps, and can move the hospital or the centre of operations by messenger. Divisions without supply are shown in red and lose strength and morale.&lt;/p&gt;&lt;h3&gt;Battles&lt;/h3&gt;&lt;p&gt;When enemies meet in a hex a battle is fought on the battle screen below the map. &lt;i&gt;Select Intensity&lt;/i&gt; offers the strategies your side may choose: &lt;i&gt;Withdraw&lt;/i&gt;, &lt;i&gt;Hold&lt;/i&gt; (as defender) or &lt;i&gt;Pinning&lt;/i&gt; (as attacker), &lt;i&gt;Pitched/Attack&lt;/i&gt; while your troops are ready, and &lt;i&gt;Cavalry Charge&lt;/i&gt; for an attacker with more cavalry outside towns. The two choices are compared and one prevails; &lt;i&gt;Resolve Round&lt;/i&gt; fires it and &lt;i&gt;Continue&lt;/i&gt; applies losses and retreats. The result is written on the screen and in the log.&lt;/p&gt;&lt;h3&gt;The map&lt;/h3&gt;&lt;p&gt;Rest the mouse on a hex to see its town and the formation on top. %1&lt;/p&gt;&lt;p&gt;Scroll with the arrow keys, Page Up/Down, Home/End, the window&apos;s edges or the overview map; zoom with the mouse wheel or + and -. &lt;i&gt;Find&lt;/i&gt; centres the map on a formation and selects it. The dispatch log (L) keeps every message of the campaign.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How to play</source>
        <translation>Spielanleitung</translation>
    </message>
    <message>
        <source>Show hints at the start of a new game</source>
        <translation>Hinweise zu Beginn eines neuen Spiels zeigen</translation>
    </message>
</context>
<context>
    <name>HexInfo</name>
    <message>
        <source>France</source>
        <translation>Frankreich</translation>
    </message>
    <message>
        <source>Prussia</source>
        <translation>Preußen</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt; (enemy)&lt;br&gt;Strength %2, morale %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Enemy %1&lt;/b&gt;&lt;br&gt;%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last reported strength about %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seen by our outposts; strength not reported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt; under %2&lt;br&gt;Strength %3, stragglers and wounded %4&lt;br&gt;Quality %5, fatigue %6, morale %7, stance %8%9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;i&gt;as last reported&lt;/i&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Enemy headquarters&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt; (enemy corps)&lt;br&gt;Infantry %2, cavalry %3, guns %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt;, corps %2&lt;br&gt;Infantry %3, cavalry %4, guns %5&lt;br&gt;Fatigue %6, morale %7, stance %8&lt;br&gt;Admin %9, inspiration %10, combat %11</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Enemy army headquarters&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt;, army headquarters under %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Division counter: corps number at the top, strength on the right, stragglers and wounded below it, the division&apos;s name at the bottom; red numbers: out of supply.&lt;br&gt;Headquarters counter: administration, inspiration and combat ratings on the right; red: the corps train is empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 &amp;nbsp; (%2,%3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt; &amp;mdash; worth %2 points, held by %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;i&gt;%1 more in this hex; right-click the hex you clicked last to bring the next one up&lt;/i&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;small&gt;%1&lt;/small&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HintBox</name>
    <message>
        <source>Hint</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Show hints in new games</source>
        <translation>Hinweise in neuen Spielen zeigen</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Dispatch log: every message of the campaign (L)</source>
        <translation>Depeschenbuch: jede Nachricht des Feldzugs (L)</translation>
    </message>
    <message>
        <source>Orders in transit: your messengers on the road (O)</source>
        <translation>Befehle unterwegs: Ihre Kuriere auf der Straße (O)</translation>
    </message>
    <message>
        <source>Zoom in (+ or the mouse wheel)</source>
        <translation>Vergrößern (+ oder das Mausrad)</translation>
    </message>
    <message>
        <source>Zoom out (- or the mouse wheel)</source>
        <translation>Verkleinern (- oder das Mausrad)</translation>
    </message>
    <message>
        <source>How to play (F1)</source>
        <translation>Spielanleitung (F1)</translation>
    </message>
    <message>
        <source>End Orders</source>
        <translation>Befehle beenden</translation>
    </message>
    <message>
        <source>Find Army</source>
        <translation>Armee suchen</translation>
    </message>
    <message>
        <source>Find Corps</source>
        <translation>Korps suchen</translation>
    </message>
    <message>
        <source>Find Division</source>
        <translation>Division suchen</translation>
    </message>
    <message>
        <source>Find City</source>
        <translation>Stadt suchen</translation>
    </message>
    <message>
        <source>List Depots</source>
        <translation>Depots auflisten</translation>
    </message>
    <message>
        <source>Set speed of movement</source>
        <translation>Bewegungsgeschwindigkeit einstellen</translation>
    </message>
    <message>
        <source>Load Game</source>
        <translation>Spiel laden</translation>
    </message>
    <message>
        <source>Save Game</source>
        <translation>Spiel speichern</translation>
    </message>
    <message>
        <source>Victory Point Report</source>
        <translation>Siegpunktbericht</translation>
    </message>
    <message>
        <source>City Names</source>
        <translation>Städtenamen</translation>
    </message>
    <message>
        <source>Open Chat</source>
        <translation>Chat öffnen</translation>
    </message>
    <message>
        <source>Show Forces</source>
        <translation>Truppen zeigen</translation>
    </message>
    <message>
        <source>Show grid</source>
        <translation>Gitter zeigen</translation>
    </message>
    <message>
        <source>Request Orders</source>
        <translation>Befehlsphase anfordern</translation>
    </message>
    <message>
        <source>Order on its way: %1; sent %2, due %3</source>
        <translation>Befehl unterwegs: %1; gesandt %2, erwartet %3</translation>
    </message>
    <message>
        <source>Zoom %1 %</source>
        <translation>Zoom %1 %</translation>
    </message>
    <message>
        <source>Before the campaign</source>
        <translation>Vor dem Feldzug</translation>
    </message>
    <message>
        <source>Order sent to %1: %2; due %3.</source>
        <translation>Befehl an %1 gesandt: %2; erwartet %3.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Your first orders&lt;/b&gt;&lt;br&gt;Click one of your corps headquarters, press &lt;i&gt;Set Objective&lt;/i&gt; and click where it is to march; choose a stance and press &lt;i&gt;Send Orders&lt;/i&gt;. A messenger carries the order: it acts only when he arrives and the commander takes it in. &lt;i&gt;End Orders&lt;/i&gt; starts the movement. Rest the mouse on a hex to learn about it; F1 explains the rest, L opens the dispatch log and O the orders on the road.</source>
        <translation>&lt;b&gt;Ihre ersten Befehle&lt;/b&gt;&lt;br&gt;Klicken Sie auf eines Ihrer Korps-Hauptquartiere, drücken Sie &lt;i&gt;Ziel setzen&lt;/i&gt; und klicken Sie, wohin es marschieren soll; wählen Sie eine Haltung und drücken Sie &lt;i&gt;Befehle senden&lt;/i&gt;. Ein Kurier überbringt den Befehl: er wirkt erst, wenn der Kurier ankommt und der Befehlshaber ihn annimmt. &lt;i&gt;Befehle beenden&lt;/i&gt; startet die Bewegung. Ruht die Maus auf einem Feld, erfahren Sie mehr darüber; F1 erklärt den Rest, L öffnet das Depeschenbuch und O die Befehle unterwegs.</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>The game has begun.</source>
        <translation>Das Spiel hat begonnen.</translation>
    </message>
    <message>
        <source>Hide forces</source>
        <translation>Truppen verbergen</translation>
    </message>
    <message>
        <source>Show forces</source>
        <translation>Truppen zeigen</translation>
    </message>
    <message>
        <source>Are you sure you want to quit?</source>
        <translation>Wollen Sie das Spiel wirklich beenden?</translation>
    </message>
    <message>
        <source>A game not saved is lost (the autosave keeps the last orders phase).</source>
        <translation>Ein nicht gespeichertes Spiel geht verloren (die automatische Sicherung bewahrt die letzte Befehlsphase).</translation>
    </message>
    <message>
        <source>The Campaigns of Korvane : 1806</source>
        <translation>Die Feldzüge von Korvane : 1806</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>OrdersWindow</name>
    <message>
        <source>Orders in transit</source>
        <translation>Befehle unterwegs</translation>
    </message>
    <message>
        <source>To</source>
        <translation>An</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>Befehl</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Gesandt</translation>
    </message>
    <message>
        <source>Expected</source>
        <translation>Erwartet</translation>
    </message>
    <message>
        <source>No messenger of yours is on the road.</source>
        <translation>Kein Kurier von Ihnen ist unterwegs.</translation>
    </message>
    <message>
        <source>Show my messengers on the map</source>
        <translation>Meine Kuriere auf der Karte zeigen</translation>
    </message>
</context>
<context>
    <name>SessionDialog</name>
    <message>
        <source>Config</source>
        <translation>Verbindung</translation>
    </message>
    <message>
        <source>Provider list</source>
        <translation>Verbindungsarten</translation>
    </message>
    <message>
        <source>Offers the game to machines that search this local network.</source>
        <translation>Bietet das Spiel Rechnern an, die dieses lokale Netz durchsuchen.</translation>
    </message>
    <message>
        <source>Searches this local network for a hosted game.</source>
        <translation>Sucht in diesem lokalen Netz nach einem eröffneten Spiel.</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Host&apos;s address</source>
        <translation>Adresse des Gastgebers</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Session list</source>
        <translation>Spiele</translation>
    </message>
    <message>
        <source>Session name</source>
        <translation>Name des Spiels</translation>
    </message>
    <message>
        <source>Join</source>
        <translation>Beitreten</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Eröffnen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>IP Address :  </source>
        <translation>IP-Adresse :  </translation>
    </message>
    <message>
        <source>Type the address the host&apos;s dialog shows, such as 192.168.1.20:18060.</source>
        <translation>Geben Sie die Adresse ein, die der Dialog des Gastgebers zeigt, etwa 192.168.1.20:18060.</translation>
    </message>
    <message>
        <source>The search could not start: %1</source>
        <translation>Die Suche konnte nicht beginnen: %1</translation>
    </message>
    <message>
        <source>Searching the local network...</source>
        <translation>Das lokale Netz wird durchsucht...</translation>
    </message>
    <message>
        <source>No game was found on the local network.</source>
        <translation>Im lokalen Netz wurde kein Spiel gefunden.</translation>
    </message>
    <message>
        <source>This machine cannot host a game on port %1: %2</source>
        <translation>Dieser Rechner kann kein Spiel auf Port %1 eröffnen: %2</translation>
    </message>
    <message>
        <source>port %1</source>
        <translation>Port %1</translation>
    </message>
    <message>
        <source> IP : </source>
        <translation> IP : </translation>
    </message>
    <message>
        <source>  (Send to Prussian player)</source>
        <translation>  (dem preußischen Spieler mitteilen)</translation>
    </message>
    <message>
        <source>Waiting for the Prussian player to join. Exit starts the game; the other player may join later.</source>
        <translation>Warten auf den preußischen Spieler. Schließen beginnt das Spiel; der andere Spieler kann später beitreten.</translation>
    </message>
    <message>
        <source> A search on the local network will not find this game: %1</source>
        <translation> Eine Suche im lokalen Netz findet dieses Spiel nicht: %1</translation>
    </message>
    <message>
        <source>Choose a game from the session list.</source>
        <translation>Wählen Sie ein Spiel aus der Liste.</translation>
    </message>
    <message>
        <source>Joining %1:%2 ...</source>
        <translation>Beitritt zu %1:%2 ...</translation>
    </message>
    <message>
        <source>Prussia has joined. Exit starts the game.</source>
        <translation>Preußen ist beigetreten. Schließen beginnt das Spiel.</translation>
    </message>
</context>
<context>
    <name>StartScreen</name>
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
<context>
    <name>TCorpsHQDlg</name>
    <message>
        <source>An earlier order is still on its way; whichever arrives last stands.</source>
        <translation>Ein früherer Befehl ist noch unterwegs; es gilt, was zuletzt ankommt.</translation>
    </message>
    <message>
        <source>Send/Replace</source>
        <translation>Senden/Ersetzen</translation>
    </message>
    <message>
        <source>Send/Additional</source>
        <translation>Senden/Zusätzlich</translation>
    </message>
    <message>
        <source>Abort Orders</source>
        <translation>Befehl verwerfen</translation>
    </message>
</context>
<context>
    <name>THospDepForm</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>No messenger is free.</source>
        <translation>Kein Kurier ist frei.</translation>
    </message>
    <message>
        <source>Messenger sent to </source>
        <translation>Kurier gesandt nach </translation>
    </message>
</context>
<context>
    <name>TReadReportsForm</name>
    <message>
        <source>Next  Report</source>
        <translation>Nächste Meldung</translation>
    </message>
    <message>
        <source>Exit Reports</source>
        <translation>Meldungen schließen</translation>
    </message>
</context>
<context>
    <name>TSupplyStatus</name>
    <message>
        <source>Supplies At Operations Center</source>
        <translation>Vorräte an der Operationsbasis</translation>
    </message>
    <message>
        <source>Select corps to send supplies to from the centre of operations.</source>
        <translation>Korps wählen, dem Vorräte von der Operationsbasis gesandt werden.</translation>
    </message>
    <message>
        <source>Form Supply Train</source>
        <translation>Nachschubzug bilden</translation>
    </message>
    <message>
        <source>Supply units in movement now.       ID      Location   To:ID   Supplies</source>
        <translation>Nachschub unterwegs.       ID      Ort   Nach:ID   Vorrat</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>TransferDialog</name>
    <message>
        <source>Select corps to transfer the division to.</source>
        <translation>Korps wählen, dem die Division unterstellt wird.</translation>
    </message>
    <message>
        <source>Transfer</source>
        <translation>Unterstellen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>VictoryDialog</name>
    <message>
        <source>&lt;- Prussia             France -&gt;</source>
        <translation>&lt;- Preußen             Frankreich -&gt;</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
</TS>
