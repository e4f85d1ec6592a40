// The .NET side of the save-file interop tests: the game's two saved classes with the same class
// and member names, written and read by the runtime's own BinaryFormatter. Compiled as the
// assembly "RailCharge" so that its library record matches the game's.
//
//   mono RailCharge.exe write FILE key=value...   builds a record (lists filled with Add) and saves it
//   mono RailCharge.exe read FILE                 loads a record and prints it as key=value lines
//   mono RailCharge.exe bench N                   times N serialise + deserialise round trips
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

[Serializable]
public class BoughtSkins {
  public int id;
}

[Serializable]
public class ProgressData {
  public float maxScore;
  public int coins;
  public List<int> ids;
  public int activeSkinId;
  public List<BoughtSkins> boughtSkins;
  public int nextNoDuplicates;
  public int duplicatesInRow;
  public int longetivityIndex;
  public bool muteMusic;
  public bool muteSfx;
  public int graphicQuality;
  public int games_since_reward_ad_1;
  public int games_since_reward_ad_2;
  public int games_since_reward_ad_3;
}

public static class Peer {
  static int[] ParseInts(string text) {
    if (text.Length == 0) return new int[0];
    return Array.ConvertAll(text.Split(','), s => int.Parse(s, CultureInfo.InvariantCulture));
  }

  static ProgressData Build(string[] args, int first) {
    var data = new ProgressData { ids = new List<int>(), boughtSkins = new List<BoughtSkins>() };
    for (int i = first; i < args.Length; ++i) {
      int eq = args[i].IndexOf('=');
      if (eq < 0) throw new ArgumentException("expected key=value: " + args[i]);
      string key = args[i].Substring(0, eq), value = args[i].Substring(eq + 1);
      if (key == "ids") { foreach (int v in ParseInts(value)) data.ids.Add(v); continue; }
      if (key == "boughtSkins") {
        // "null" adds a null entry, as a list the game never wrote may hold.
        foreach (string v in value.Length == 0 ? new string[0] : value.Split(','))
          data.boughtSkins.Add(v == "null" ? null : new BoughtSkins { id = int.Parse(v, CultureInfo.InvariantCulture) });
        continue;
      }
      if (key == "idsNull") { data.ids = null; continue; }
      if (key == "boughtSkinsNull") { data.boughtSkins = null; continue; }
      if (key == "maxScoreBits") {
        data.maxScore = BitConverter.ToSingle(BitConverter.GetBytes(int.Parse(value)), 0);
        continue;
      }
      var field = typeof(ProgressData).GetField(key);
      if (field.FieldType == typeof(bool)) field.SetValue(data, value == "true");
      else field.SetValue(data, int.Parse(value, CultureInfo.InvariantCulture));
    }
    return data;
  }

  static string ListText<T>(List<T> list, Func<T, string> item) {
    if (list == null) return "null";
    var items = new List<string>();
    foreach (T v in list) items.Add(item(v));
    // Capacity and version travel in the file too; the tests compare them.
    var version = typeof(List<T>).GetField("_version",
        System.Reflection.BindingFlags.NonPublic | System.Reflection.BindingFlags.Instance);
    return "[" + string.Join(",", items) + "] capacity=" + list.Capacity + " version=" + version.GetValue(list);
  }

  static void Print(ProgressData d) {
    Console.WriteLine("maxScoreBits=" + BitConverter.ToInt32(BitConverter.GetBytes(d.maxScore), 0));
    Console.WriteLine("coins=" + d.coins);
    Console.WriteLine("ids=" + ListText(d.ids, v => v.ToString(CultureInfo.InvariantCulture)));
    Console.WriteLine("activeSkinId=" + d.activeSkinId);
    Console.WriteLine("boughtSkins=" + ListText(d.boughtSkins, s => s == null ? "null" : s.id.ToString()));
    Console.WriteLine("nextNoDuplicates=" + d.nextNoDuplicates);
    Console.WriteLine("duplicatesInRow=" + d.duplicatesInRow);
    Console.WriteLine("longetivityIndex=" + d.longetivityIndex);
    Console.WriteLine("muteMusic=" + (d.muteMusic ? "true" : "false"));
    Console.WriteLine("muteSfx=" + (d.muteSfx ? "true" : "false"));
    Console.WriteLine("graphicQuality=" + d.graphicQuality);
    Console.WriteLine("games_since_reward_ad_1=" + d.games_since_reward_ad_1);
    Console.WriteLine("games_since_reward_ad_2=" + d.games_since_reward_ad_2);
    Console.WriteLine("games_since_reward_ad_3=" + d.games_since_reward_ad_3);
  }

  static void Bench(int n) {
    var data = Build(new[] { "maxScore" }, 1);
    data.maxScore = 42; data.coins = 1234; data.activeSkinId = 3; data.graphicQuality = 2;
    foreach (int v in new[] { 1, 2, 3, 4, 5 }) data.boughtSkins.Add(new BoughtSkins { id = v });
    var formatter = new BinaryFormatter();
    var buffer = new MemoryStream();
    for (int i = 0; i < n / 10 + 1; ++i) RoundTrip(formatter, buffer, data);  // warm the JIT
    var clock = Stopwatch.StartNew();
    for (int i = 0; i < n; ++i) RoundTrip(formatter, buffer, data);
    clock.Stop();
    Console.WriteLine("ns_per_round_trip=" + (clock.Elapsed.TotalMilliseconds * 1e6 / n).ToString("F0",
                      CultureInfo.InvariantCulture));
  }

  static void RoundTrip(BinaryFormatter formatter, MemoryStream buffer, ProgressData data) {
    buffer.SetLength(0);
    formatter.Serialize(buffer, data);
    buffer.Position = 0;
    formatter.Deserialize(buffer);
  }

  public static int Main(string[] args) {
    try {
      if (args.Length >= 2 && args[0] == "write") {
        using (var file = File.Create(args[1])) new BinaryFormatter().Serialize(file, Build(args, 2));
        return 0;
      }
      if (args.Length == 2 && args[0] == "read") {
        using (var file = File.OpenRead(args[1])) {
          var root = new BinaryFormatter().Deserialize(file);
          var data = root as ProgressData;
          if (data == null) { Console.WriteLine("root=" + root.GetType().FullName); return 3; }
          Print(data);
        }
        return 0;
      }
      if (args.Length == 2 && args[0] == "bench") { Bench(int.Parse(args[1])); return 0; }
      Console.Error.WriteLine("usage: write FILE key=value... | read FILE | bench N");
      return 2;
    } catch (Exception e) {
      Console.Error.WriteLine(e.GetType().Name + ": " + e.Message);
      return 1;
    }
  }
}
