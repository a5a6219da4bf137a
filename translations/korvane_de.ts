<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ArmyTableWindow</name>
    <message>
        <source>Army table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Formation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Infantry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cavalry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guns</source>
        <translation type="unfinished"></translation>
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
        <source>Stance</source>
        <translation>Haltung</translation>
    </message>
    <message>
        <source>Objective</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <source>Order on its way</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Under full fog of war: strengths, supply, fatigue and morale as the last reports said. Double-click a row to select it on the map.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Double-click a row to select it on the map; click a heading to sort.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Artwork</name>
    <message>
        <source>The picture %1 was not found. Looked in: %2.</source>
        <translation>Das Bild %1 wurde nicht gefunden. Gesucht in: %2.</translation>
    </message>
    <message>
        <source>no folder</source>
        <translation>keinem Ordner</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be read as a picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is %2 × %3 pixels, smaller than the %4 × %5 the map needs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture %1 in the first place looked was passed over: %2. %3 is shown instead.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture %1 is damaged: %2.</source>
        <translation type="unfinished"></translation>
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
        <source> Losses: France %1, Prussia %2.</source>
        <translation> Verluste: Frankreich %1, Preußen %2.</translation>
    </message>
    <message>
        <source>Fire by fire</source>
        <translation>Schuss für Schuss</translation>
    </message>
    <message>
        <source>Each round at once</source>
        <translation>Jede Runde auf einmal</translation>
    </message>
    <message>
        <source>Only the result</source>
        <translation>Nur das Ergebnis</translation>
    </message>
    <message>
        <source>Both sides withdrew from %1.</source>
        <translation>Beide Seiten zogen sich von %1 zurück.</translation>
    </message>
    <message>
        <source>%1 won the battle %2.</source>
        <translation>%1 gewann die Schlacht %2.</translation>
    </message>
    <message>
        <source>No decision %1.</source>
        <translation>Keine Entscheidung %1.</translation>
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
    <message>
        <source>How battles are shown: every division&apos;s fire in turn, each round&apos;s fire at once, or only the result (you still choose the strategy). Remembered; also in the game settings.</source>
        <translation>Wie Schlachten gezeigt werden: das Feuer jeder Division der Reihe nach, das Feuer jeder Runde auf einmal oder nur das Ergebnis (die Strategie wählen Sie weiterhin). Wird gemerkt; auch in den Spieleinstellungen.</translation>
    </message>
    <message>
        <source> %1 holds the field</source>
        <translation> %1 behauptet das Feld</translation>
    </message>
    <message>
        <source>; some of its divisions gave ground to %1.</source>
        <translation>; einige seiner Divisionen wichen nach %1.</translation>
    </message>
    <message>
        <source> %1 left the field to %2.</source>
        <translation> %1 überließ %2 das Feld.</translation>
    </message>
</context>
<context>
    <name>Briefing</name>
    <message>
        <source>On 8 October 1806 Napoleon&apos;s Grande Armée, some 180,000 men, crosses from Franconia into Saxony over the Thuringian Forest in three columns: Soult and Ney by Hof, Bernadotte, Davout, Murat and the Guard by Kronach and Schleiz, Lannes and Augereau by Coburg and Saalfeld. The Prussian and Saxon armies of the Duke of Brunswick and Prince Hohenlohe stand west of the Saale from Eisenach to Jena, unsure where the blow will fall. Within a week the campaign was decided at Jena and Auerstedt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The whole campaign, from the French crossing of the frontier on 8 October 1806 to the pursuit beyond the Elbe. Napoleon advances in three columns over the Thuringian Forest against the Prussian and Saxon armies gathered between Eisenach and Jena. Historically the Prussians were routed at Jena and Auerstedt on the 14th, Davout crossed the Elbe at Wittenberg on the 20th and entered Berlin on the 25th, and Hohenlohe surrendered at Prenzlau on the 28th.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The campaign under the plan Prussia did not choose: a western advance through Hesse towards the French base on the Main. The right wing stands about Kassel and Vellmar, the main army between Eisenach and Fulda, Hohenlohe on the Saale and Tauentzien at Hof, while Napoleon comes over the Thuringian Forest as he did. The dates and the aims are those of the 1806 campaign.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An edited scenario: its forces and positions are those of the file; the figures below are read from it.</source>
        <translation>Ein bearbeitetes Szenario: Truppen und Stellungen sind die der Datei; die Zahlen unten sind ihr entnommen.</translation>
    </message>
    <message>
        <source>The week of Jena and Auerstedt, to %1. France must take and hold the Saale towns and beat the Prussian field army.</source>
        <translation>Die Woche von Jena und Auerstedt, bis %1. Frankreich muss die Saalestädte nehmen und halten und das preußische Feldheer schlagen.</translation>
    </message>
    <message>
        <source>To %1. France wins by crossing the Elbe and taking Berlin early; Prussia by holding them.</source>
        <translation>Bis %1. Frankreich gewinnt, indem es früh die Elbe überschreitet und Berlin nimmt; Preußen, indem es beide hält.</translation>
    </message>
    <message>
        <source>An edited scenario, to %1.</source>
        <translation>Ein bearbeitetes Szenario, bis %1.</translation>
    </message>
    <message>
        <source>Introduction</source>
        <translation>Einführung</translation>
    </message>
    <message>
        <source>1806 Campaign</source>
        <translation>Feldzug 1806</translation>
    </message>
    <message>
        <source>Vellmar Plan</source>
        <translation>Vellmar-Plan</translation>
    </message>
    <message>
        <source>Edited scenario</source>
        <translation>Bearbeitetes Szenario</translation>
    </message>
    <message>
        <source>&lt;h2&gt;%1: %2 to %3&lt;/h2&gt;</source>
        <translation>&lt;h2&gt;%1: %2 bis %3&lt;/h2&gt;</translation>
    </message>
    <message>
        <source>&lt;h3&gt;The aims&lt;/h3&gt;</source>
        <translation>&lt;h3&gt;Die Ziele&lt;/h3&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;France&lt;/b&gt; must find and beat the Prussian army and take the towns that count; &lt;b&gt;Prussia&lt;/b&gt; must keep the French off them and avoid losing battles. Every town that counts adds its value for France when France holds it and takes it away when it is Prussian or neutral.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;France&lt;/b&gt; must destroy the Prussian army, cross the Elbe and take Berlin, the sooner the better; &lt;b&gt;Prussia&lt;/b&gt; must hold the Elbe and Berlin as long as she can and keep her army in being. A quarter of the value of every town France does not hold counts against her.&lt;/p&gt;&lt;p&gt;Berlin: +10 for each day it falls before 25 October, -10 for each day after, -100 if it never falls. The Elbe: +5 for each day France crosses it before 21 October, -5 for each day after, -65 if she never does.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;Towns that count: %1.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Städte, die zählen: %1.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Each battle won is worth %1, each enemy division shattered %2; losses count man for man against the side that suffers them.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;h3&gt;How it ends&lt;/h3&gt;</source>
        <translation>&lt;h3&gt;Wie es endet&lt;/h3&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;The campaign ends on %1, or at once when France holds both %2 and %3. The balance of points then decides:&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;table cellspacing=4&gt;&lt;tr&gt;&lt;th&gt;&lt;/th&gt;&lt;th&gt;France, at least&lt;/th&gt;&lt;th&gt;Coalition, at most&lt;/th&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Marginal victory&lt;/td&gt;&lt;td align=center&gt;%1&lt;/td&gt;&lt;td align=center&gt;%2&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;The campaign&lt;/td&gt;&lt;td align=center&gt;%3&lt;/td&gt;&lt;td align=center&gt;%4&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Decisive victory&lt;/td&gt;&lt;td align=center&gt;%5&lt;/td&gt;&lt;td align=center&gt;%6&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;The victory report (in the tool column) shows the balance and these levels at any time.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;i&gt;Free Deployment&lt;/i&gt;: each side places its corps on its own part of the map before the first orders.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;i&gt;Russian Intervention&lt;/i&gt;: a Russian corps marches in on Prussia&apos;s side some days into the campaign.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;i&gt;Kessel Arrives&lt;/i&gt;: the Prussian reserve under Kessel joins on a random turn of the first days instead of staying away.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;i&gt;Pru. Command Delays&lt;/i&gt;: Prussian orders take longer to arrive.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;i&gt;Better Pru. Command&lt;/i&gt;: Prussian commanders get better administration and combat ratings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;i&gt;Extended Campaign&lt;/i&gt;: the campaign ends ten days later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;h3&gt;Optional rules&lt;/h3&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;h3&gt;Optionale Regeln&lt;/h3&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;/li&gt;&lt;li&gt;</source>
        <translation>&lt;/li&gt;&lt;li&gt;</translation>
    </message>
    <message>
        <source>Your columns stand south of the Thuringian Forest. Push them north over the Saale towards Jena, Naumburg and Leipzig and bring the Prussians to battle with more men than they have.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your columns stand south of the Thuringian Forest. Beat the Prussian army on the Saale, then race for the Elbe and Berlin: every day earlier is worth points.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your armies stand west of the Saale. Hold the river towns, Jena, Naumburg and Weimar above all, and gather your corps before the French columns can fall on them one by one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your armies stand west of the Saale. Gather them before the French can strike, and keep the road to the Elbe and Berlin closed for as long as you can.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Your first orders&lt;/b&gt;&lt;br&gt;%1&lt;br&gt;&lt;br&gt;Click one of your corps headquarters, press &lt;i&gt;Set Objective&lt;/i&gt; and click where it is to march; choose a stance and press &lt;i&gt;Send Orders&lt;/i&gt;. A messenger carries the order: it acts only when he arrives. &lt;i&gt;End Orders&lt;/i&gt; starts the movement. F1 explains the rest and the briefing; L opens the dispatch log, O the orders on the road, A the army table.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Briefing</source>
        <translation>Lage</translation>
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
    <name>Dialogs</name>
    <message>
        <source>“%1” could not be loaded: it is damaged, or it is not %2 of this game. Nothing was changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a saved game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a scenario</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>neither side would win</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>France would win a decisive victory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>France would win the campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>France would win a marginal victory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the Coalition would win a decisive victory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the Coalition would win the campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the Coalition would win a marginal victory</source>
        <translation type="unfinished"></translation>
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
    <name>EndOfGameDialog</name>
    <message>
        <source>The campaign is over</source>
        <translation>Der Feldzug ist zu Ende</translation>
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
    <message>
        <source>Battles shown</source>
        <translation>Schlachten zeigen</translation>
    </message>
    <message>
        <source>Solid dialog backdrops</source>
        <translation>Dialoge auf dunklem Grund</translation>
    </message>
    <message>
        <source>Dialogs over the map on a plain dark ground instead of the map seen through.</source>
        <translation>Dialoge über der Karte auf schlichtem dunklem Grund statt der durchscheinenden Karte.</translation>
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
        <source>How to play</source>
        <translation>Spielanleitung</translation>
    </message>
    <message>
        <source>Show hints at the start of a new game</source>
        <translation>Hinweise zu Beginn eines neuen Spiels zeigen</translation>
    </message>
    <message>
        <source>Briefing: how this campaign is won</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;h2&gt;How to play&lt;/h2&gt;&lt;h3&gt;The day&lt;/h3&gt;&lt;p&gt;Each day has four periods: Morning, Mid Day, Afternoon and Night. You give orders in the orders phase; &lt;i&gt;End Orders&lt;/i&gt; runs the movement until the next afternoon, or earlier after &lt;i&gt;Request Orders&lt;/i&gt;.&lt;/p&gt;&lt;h3&gt;Orders and messengers&lt;/h3&gt;&lt;p&gt;Click one of your corps headquarters. &lt;i&gt;Set Objective&lt;/i&gt; and a click on the map set where it marches (right-click cancels the pick); &lt;i&gt;Set Retreat Point&lt;/i&gt; and a click on a town where it falls back if beaten. Choose a stance: &lt;i&gt;Fallback&lt;/i&gt;, &lt;i&gt;Hold&lt;/i&gt; or &lt;i&gt;Engage&lt;/i&gt;. &lt;i&gt;Send Orders&lt;/i&gt; shows the order and the messenger&apos;s travel time: &lt;i&gt;Send/Replace&lt;/i&gt; replaces the corps&apos; present orders, &lt;i&gt;Send/Additional&lt;/i&gt; adds the objective after them, &lt;i&gt;Abort Orders&lt;/i&gt; or Esc keeps the messenger at home.&lt;/p&gt;&lt;p&gt;An order acts only when its messenger arrives and the commander takes it in; a poor administrator may take a while. Two orders to one corps both ride: whichever arrives last stands. The corps panel and the &lt;i&gt;Orders&lt;/i&gt; window (O) show the orders still on the road.&lt;/p&gt;&lt;p&gt;Corps pass your orders on to their divisions. A division given its own order (&lt;i&gt;Detach&lt;/i&gt;) leaves its corps&apos; command until a corps order names it again.&lt;/p&gt;&lt;h3&gt;Fog of war&lt;/h3&gt;&lt;p&gt;&lt;i&gt;Minimal&lt;/i&gt;: you see everything. &lt;i&gt;Enemy&lt;/i&gt;: you see your own forces, and the enemy only where your troops see him. &lt;i&gt;Full&lt;/i&gt;: you see only what reports have brought to headquarters; they arrive during movement and open in the reports viewer.&lt;/p&gt;&lt;h3&gt;Your opponent&lt;/h3&gt;&lt;p&gt;Chosen on the start screen beside the fog of war. &lt;i&gt;Classic&lt;/i&gt; plans once a day by its rules; it counts the true strength of both armies near every town, seen or not, but rates the enemy only by the divisions its troops see (under full fog, by what it remembers of earlier games). &lt;i&gt;Staff&lt;/i&gt; plays several plans out on a copy of the map before it sends the best one; it knows your army only as its troops have seen it: where they see it now, where they last saw it, or, never seen, where it stood at the start. It never sees your orders or your messengers. &lt;i&gt;Grand Staff&lt;/i&gt; weighs more plans, more often and further ahead. While a staff thinks, the top bar says so.&lt;/p&gt;&lt;h3&gt;Supply&lt;/h3&gt;&lt;p&gt;Corps draw supplies from depots (towns holding supplies) within reach, from wagons beside them, or forage. Your army headquarters forms supply trains (&lt;i&gt;Supply Train&lt;/i&gt;) from its centre of operations to towns and corps, and can move the hospital or the centre of operations by messenger. Divisions without supply are shown in red and lose strength and morale.&lt;/p&gt;&lt;h3&gt;Battles&lt;/h3&gt;&lt;p&gt;When enemies meet in a hex a battle is fought on the battle screen below the map. &lt;i&gt;Select Intensity&lt;/i&gt; offers the strategies your side may choose: &lt;i&gt;Withdraw&lt;/i&gt;, &lt;i&gt;Hold&lt;/i&gt; (as defender) or &lt;i&gt;Pinning&lt;/i&gt; (as attacker), &lt;i&gt;Pitched/Attack&lt;/i&gt; while your troops are ready, and &lt;i&gt;Cavalry Charge&lt;/i&gt; for an attacker with more cavalry outside towns. The two choices are compared and one prevails; &lt;i&gt;Resolve Round&lt;/i&gt; fires it and &lt;i&gt;Continue&lt;/i&gt; applies losses and retreats. The result is written on the screen and in the log.&lt;/p&gt;&lt;h3&gt;The map&lt;/h3&gt;&lt;p&gt;Rest the mouse on a hex to see its town and the formation on top. %1&lt;/p&gt;&lt;p&gt;Scroll with the arrow keys, Page Up/Down, Home/End, the window&apos;s edges or the overview map; zoom with the mouse wheel or + and -. &lt;i&gt;Find&lt;/i&gt; centres the map on a formation and selects it. The dispatch log (L) keeps every message of the campaign.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>Army table: every corps and division of your army (A)</source>
        <translation>Armeeübersicht: jedes Korps und jede Division Ihrer Armee (A)</translation>
    </message>
    <message>
        <source>Map overlays: the planned routes of all your corps, the supply lines (R, S)</source>
        <translation>Kartenebenen: die geplanten Wege aller Ihrer Korps, die Nachschublinien (R, S)</translation>
    </message>
    <message>
        <source>How to play (F1) and the briefing (B)</source>
        <translation>Spielanleitung (F1) und Lagebesprechung (B)</translation>
    </message>
    <message>
        <source>Game continued from %1; the dispatches before it were not kept with it.</source>
        <translation>Spiel fortgesetzt von %1; die Depeschen davor wurden nicht mit ihm aufbewahrt.</translation>
    </message>
    <message>
        <source>Planned routes of all corps (R)</source>
        <translation>Geplante Wege aller Korps (R)</translation>
    </message>
    <message>
        <source>Supply lines: depots, trains, corps (S)</source>
        <translation>Nachschublinien: Depots, Züge, Korps (S)</translation>
    </message>
    <message>
        <source>%1 (due %2)</source>
        <translation>%1 (erwartet %2)</translation>
    </message>
    <message>
        <source>Balance %1%2</source>
        <translation>Bilanz %1%2</translation>
    </message>
    <message>
        <source>The campaign is over: %1</source>
        <translation>Der Feldzug ist zu Ende: %1</translation>
    </message>
    <message>
        <source>Final figures: %1.</source>
        <translation>Endstand: %1.</translation>
    </message>
    <message>
        <source>&lt;qt&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;/qt&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reconnect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 already exists. Replace it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Watch a replay</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Nachricht</translation>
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
    <name>ReplayViewer</name>
    <message>
        <source>Replay: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click to zoom in there; click again for the whole map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 a second</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to a day...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to a battle...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map (V):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Messengers and their routes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt; Day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt; Period</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt; Pulse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pulse &gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Period &gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Day &gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>as France</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>as Prussia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play on from here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export after-action report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The report is written: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dispatches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Victory balance (France +, Coalition -)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Stärke</translation>
    </message>
    <message>
        <source>France</source>
        <translation>Frankreich</translation>
    </message>
    <message>
        <source>Prussia</source>
        <translation>Preußen</translation>
    </message>
    <message>
        <source>Losses</source>
        <translation>Verluste</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 - moment %2 of %3 - %4</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>Join code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Code : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for the Prussian player to join with the code %1. Exit starts the game; the other player may join later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type the join code the French player gave you.</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>The week of Jena and Auerstedt, 8 to 15 October: the battle for the Saale. A good first game.</source>
        <translation>Die Woche von Jena und Auerstedt, 8. bis 15. Oktober: die Schlacht um die Saale. Ein gutes erstes Spiel.</translation>
    </message>
    <message>
        <source>The whole campaign, 8 to 30 October: the Saale, then the race for the Elbe and Berlin.</source>
        <translation>Der ganze Feldzug, 8. bis 30. Oktober: die Saale, dann der Wettlauf um Elbe und Berlin.</translation>
    </message>
    <message>
        <source>The campaign under Prussia&apos;s western plan, with her right wing about Kassel: same dates, same aims.</source>
        <translation>Der Feldzug nach Preußens westlichem Plan, mit dem rechten Flügel bei Kassel: gleiche Daten, gleiche Ziele.</translation>
    </message>
    <message>
        <source>A scenario file prepared outside the game.</source>
        <translation>Eine außerhalb des Spiels vorbereitete Szenariodatei.</translation>
    </message>
    <message>
        <source>A game you saved: it goes on where it stopped, with its dispatch log.</source>
        <translation>Ein gespeichertes Spiel: es geht dort weiter, wo es aufhörte, mit seinem Depeschenbuch.</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Briefing</source>
        <translation>Lage</translation>
    </message>
    <message>
        <source>The chosen scenario: its history, each side&apos;s aims, how it is won and what the options change.</source>
        <translation>Das gewählte Szenario: seine Geschichte, die Ziele jeder Seite, wie es gewonnen wird und was die Optionen ändern.</translation>
    </message>
    <message>
        <source>Edited game: %1. %2</source>
        <translation>Bearbeitetes Spiel: %1. %2</translation>
    </message>
    <message>
        <source> (Briefing: how it is won.)</source>
        <translation> (Lage: wie es gewonnen wird.)</translation>
    </message>
    <message>
        <source> Pick a scenario or choose another file.</source>
        <translation> Wählen Sie ein Szenario oder eine andere Datei.</translation>
    </message>
    <message>
        <source>No edited game is loaded: click “Load an edited game” again to choose a file, or pick a scenario.</source>
        <translation>Kein bearbeitetes Spiel geladen: klicken Sie erneut auf „Bearbeitetes Spiel laden“, um eine Datei zu wählen, oder wählen Sie ein Szenario.</translation>
    </message>
    <message>
        <source>No saved game is loaded: click “Continue a saved game” again to choose one, or pick a scenario.</source>
        <translation>Kein gespeichertes Spiel geladen: klicken Sie erneut auf „Gespeichertes Spiel fortsetzen“, um eines zu wählen, oder wählen Sie ein Szenario.</translation>
    </message>
    <message>
        <source>Opponent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Classic: the computer plans by its rules alone. Staff: it plays its plans out on a copy of the map first. Grand Staff: more plans, played out further. Neither staff sees more of your army than its troops do.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Watch a replay</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>Balance now %1</source>
        <translation>Bilanz jetzt %1</translation>
    </message>
    <message>
        <source>To win</source>
        <translation>Zum Sieg</translation>
    </message>
    <message>
        <source>France</source>
        <translation>Frankreich</translation>
    </message>
    <message>
        <source>Coalition</source>
        <translation>Koalition</translation>
    </message>
    <message>
        <source>Were it to end now, %1.</source>
        <translation>Endete es jetzt, %1.</translation>
    </message>
</context>
</TS>
