import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * Writes, for each row of the lookup table, a class "lookup.<bridge>_<row>" holding the methods
 * looked up before that row but not the row's own method, and the list of the sources written
 * (sources.txt, for javac). Run as: java MakeLookupVariants.java TABLE OUTDIR
 */
public class MakeLookupVariants {
    record Row(String bridge, String method, String signature) {}

    public static void main(String[] args) throws IOException {
        Path table = Path.of(args[0]);
        Path out = Path.of(args[1]);
        Map<String, List<Row>> bridges = new LinkedHashMap<>();
        for (String line : Files.readAllLines(table, StandardCharsets.UTF_8)) {
            if (line.isBlank() || line.startsWith("#")) continue;
            String[] cells = line.split("\\|", -1);
            bridges.computeIfAbsent(cells[0], k -> new ArrayList<>()).add(new Row(cells[0], cells[1], cells[2]));
        }
        Path dir = out.resolve("lookup");
        Files.createDirectories(dir);
        List<String> sources = new ArrayList<>();
        for (List<Row> rows : bridges.values()) {
            for (int i = 0; i < rows.size(); ++i) {
                Row missing = rows.get(i);
                String name = missing.bridge() + "_" + i;
                StringBuilder src = new StringBuilder("package lookup;\n\npublic class " + name + " {\n");
                Set<String> written = new HashSet<>();
                for (int k = 0; k < i; ++k) {
                    Row row = rows.get(k);
                    String key = row.method() + row.signature();
                    if (key.equals(missing.method() + missing.signature()) || !written.add(key)) continue;
                    src.append("    ").append(declaration(row.method(), row.signature())).append('\n');
                }
                src.append("}\n");
                Path file = dir.resolve(name + ".java");
                Files.writeString(file, src.toString(), StandardCharsets.UTF_8);
                sources.add(file.toString());
            }
        }
        Files.write(out.resolve("sources.txt"), sources, StandardCharsets.UTF_8);
    }

    static String declaration(String method, String signature) {
        int close = signature.indexOf(')');
        List<String> params = types(signature.substring(1, close));
        String result = types(signature.substring(close + 1)).get(0);
        StringBuilder decl = new StringBuilder("public " + result + " " + method + "(");
        for (int i = 0; i < params.size(); ++i) {
            if (i > 0) decl.append(", ");
            decl.append(params.get(i)).append(" a").append(i);
        }
        decl.append(") {");
        switch (result) {
            case "void" -> {}
            case "boolean" -> decl.append(" return false;");
            case "int", "long", "float" -> decl.append(" return 0;");
            default -> decl.append(" return null;");
        }
        return decl.append(" }").toString();
    }

    static List<String> types(String descriptors) {
        List<String> out = new ArrayList<>();
        for (int i = 0; i < descriptors.length(); ++i) {
            char c = descriptors.charAt(i);
            switch (c) {
                case 'V' -> out.add("void");
                case 'Z' -> out.add("boolean");
                case 'I' -> out.add("int");
                case 'J' -> out.add("long");
                case 'F' -> out.add("float");
                case 'L' -> {
                    int end = descriptors.indexOf(';', i);
                    out.add(descriptors.substring(i + 1, end).replace('/', '.'));
                    i = end;
                }
                default -> throw new IllegalArgumentException("unsupported type " + c + " in " + descriptors);
            }
        }
        return out;
    }
}
